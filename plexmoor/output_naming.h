#pragma once
// The names of extracted files: made from a logical file's id, given the
// input's extension, and kept from naming the input itself; and the file
// ids the extracts compare.

#include <string>

namespace plexmoor {

// The part of an output name that a logical file's id gives: "." becomes
// "_", and so does every character but ASCII letters, digits, "_" and "-",
// so an id cannot steer the output out of its folder ("../../x" gives
// "______x"). Blanks are expected gone already.
std::string OutputNamePart(const std::string& fileId);

// The name part of the logical file at `position` (1 the first) of
// `input` when its header gives no name: the input's file name without its
// extension, "_" and the position in three digits or more ("RUN_003"),
// through OutputNamePart, so it never begins with a "." nor is empty.
std::string UnnamedFileNamePart(const std::string& input, int position);

// The input's text from the last "." of its file name on ("" when the file
// name has none): a "." in a folder name is no extension.
std::string InputExtension(const std::string& input);

// `output` unless it names the input (compared without regard to ASCII
// letter case); then with one "a" before the last "." of its file name, or
// at its end when the file name has no ".".
std::string AvoidInputName(const std::string& output, const std::string& input);

// The default output of a combine beside its input: "CombinedFile" with the
// input's extension; for a tape input "CombinedFile." and "DLIS" or "LIS".
std::string CombinedOutputName(const std::string& input, bool tapeInput, bool dlis);

// The default output of a batch combine of the pattern `input` on disk:
// CombinedOutputName in the pattern's folder.
std::string DefaultCombineOutput(const std::string& input);

// Whether two paths name the same place, taken lexically from the current
// folder ("a/./b" and "a/b" do); "" names none.
bool SamePath(const std::string& first, const std::string& second);

// The default output of an extract: the file id without blanks through
// OutputNamePart, with the input's extension; for a tape input "." and
// "DLIS" or "LIS".
std::string ExtractOutputName(const std::string& fileId, const std::string& input, bool tapeInput,
                              bool dlis);

// Where the windows put an output that has no folder of its own: the
// user's home folder, ending in "/".
std::string HomeOutputFolder();

// The text without its blanks: file ids as the extracts compare them.
std::string WithoutBlanks(std::string text);

// ASCII letters upper-cased, whatever the locale.
std::string AsciiUpper(std::string text);

}  // namespace plexmoor
