#pragma once
// Where lasvet finds the LAS standards documents (las12_standards.txt,
// las20_standards.txt, LAS3_FileStructure.pdf). They are the standard's
// owners', not shipped with lasvet: a user or an administrator puts them
// beside the program or into a data folder of the XDG layout.

#include <string>
#include <string_view>
#include <vector>

namespace lasvet {

// The folders looked in, in order: the program's own folder,
// $XDG_DATA_HOME/veltrane/lasvet, then veltrane/lasvet in each folder of
// $XDG_DATA_DIRS. A program folder the system cannot tell is left out.
std::vector<std::string> standardsDocumentFolders(const std::string& programFolder);

struct DocumentSearch {
  std::string path;                   // the document found; empty when none
  std::vector<std::string> searched;  // the places looked at before (folder/name): all when none
};

// The first regular file called `name` in the folders.
DocumentSearch findStandardsDocument(std::string_view name,
                                     const std::vector<std::string>& folders);

}  // namespace lasvet
