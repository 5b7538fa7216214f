#pragma once
// The document the window programs share: it keeps each grid view's
// parameter object under the view's number, so a grid's cells outlive a view
// whose window is made again, and the colours the views paint rows with.
//
// A plain class: the program's window layer holds one and shows its title.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace converters {

struct PaletteColour {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
};

// The rows' palette. Which entry colours what is the views' choice; the last
// is the colour of a row whose input was converted.
inline constexpr std::array<PaletteColour, 11> kRowPalette = {{
    {178, 165, 140},
    {75, 182, 70},
    {255, 0, 0},
    {221, 152, 33},
    {255, 255, 0},
    {192, 192, 192},
    {0, 0, 128},
    {0, 0, 0},
    {128, 128, 128},
    {116, 150, 190},
    {156, 190, 230},
}};

// What a view keeps in the document; the document owns it.
class DocumentObject {
 public:
  virtual ~DocumentObject() = default;
};

class CTolisDoc {
 public:
  // A new document is titled with the maker's name; true.
  bool OnNewDocument();
  const std::string& GetTitle() const { return title_; }

  // The object kept at `index`; null past the end or where none was kept.
  DocumentObject* GetRowObject(size_t index) const;
  // The number kept with it; 0 past the end.
  unsigned GetRowValue(size_t index) const;
  // Keeps the object and the number at `index`, deleting the object kept
  // there before. A null object where one is kept changes nothing.
  void SetRowObject(size_t index, std::unique_ptr<DocumentObject> object, unsigned value);

  const std::array<PaletteColour, 11>& Palette() const { return kRowPalette; }

 private:
  std::string title_;
  std::vector<std::unique_ptr<DocumentObject>> objects_;
  std::vector<unsigned> values_;
};

}  // namespace converters
