#pragma once
// The checks made before a listing is written (a pair of a batch's list,
// or a Save As in the window), and the copy of a finished HTML listing to
// its output.
//
// An output is never the input (also through another path or a link), and
// a file already under its name is replaced only when it is a listing
// dlispeek wrote (an HTML listing, or a QVF listing, known by their first
// bytes); anything else is left as it is and the pair refused. Outputs are
// written beside their final name and renamed into place when complete, so
// a failure leaves nothing under that name.

#include <functional>
#include <optional>
#include <string>

// Why an input (of a list line, or opened in the window) cannot be
// listed: it does not exist, is no file, may not be read, or is an RP66
// version 2 storage unit, whose label the reader would take for a version
// 1 one; none when it can.
std::optional<std::string> InputRefusal(const std::string& input);

// Why a file made from `input` may not be written to `output`: the output's
// folder is missing, it is the input, a folder, or a file that `is_ours`
// does not take for one of the program's (then `not_ours`), or no file can
// be made in its folder; none when it may.
std::optional<std::string> OutputRefusal(const std::string& input, const std::string& output,
                                         const std::function<bool(const std::string&)>& is_ours,
                                         const char* not_ours);

// Why the listing of `input` may not be written to `output` with the type
// text (BatchOutputType, or the Save As name's extension); none when it may.
std::optional<std::string> ListingOutputRefusal(const std::string& input, const std::string& output,
                                                const std::string& type);

// Whether the file begins as an HTML or QVF listing of dlispeek does.
bool IsDlispeekListing(const std::string& path);

// Copies the finished listing to `to` through a temporary file beside it;
// the reason when it fails (nothing is then left under `to`).
std::optional<std::string> CopyListing(const std::string& from, const std::string& to);
