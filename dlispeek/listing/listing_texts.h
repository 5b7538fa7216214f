/*
 * Holds the wording, number formats and markup of the listing as compile-time constants, with no
 * logic. Texts common to both outputs are in listing_texts, while html_texts and qvf_texts repeat
 * many of its neighbours' names, such as kSpacing and kExtension, with different contents, so the
 * namespace in front of a name selects the output format. Many HTML constants are fragments: one
 * opens a cell, font or table and another closes it, so the order of writing decides whether the
 * page nests correctly. A format fixes the number, order and types of its arguments, and a change
 * to its conversions must go together with its calls.
 */
#pragma once
// The listing's own texts: what the listing job writes, the words of the
// listing utilities and the well-site table, what both writers draw, the
// HTML writer's markup and the QVF writer's texts and stream names.
// Formats are printf formats; in the markup every %c receives the percent
// sign (the body tag's the number sign), so "width=\"100%c\"" writes
// width="100%".

#include <array>
#include <cstddef>
#include <string_view>

namespace listing_texts {

// ---- The listing job ----
inline constexpr const char* kVerificationListing = "Verification Listing";
inline constexpr const char* kAbortedByUser = "Listing aborted by user";
inline constexpr const char* kAbortedBySevereError = "Listing aborted by severe read error";
inline constexpr const char* kListingError = "Listing Error";

inline constexpr const char* kFileHeader = "File Header";
inline constexpr const char* kWellSiteData = "Well Site Data";
inline constexpr const char* kParameters = "Parameters";
inline constexpr const char* kXnamTables = "XNAM Tables";
inline constexpr const char* kChannels = "Channels";
inline constexpr const char* kFrameSummary = "Frame Summary";
inline constexpr const char* kErrorSummary = "Error Summary";

inline constexpr const char* kOriginLabel = "Origin: %d";
// Takes two integers: the origin being listed, then the one it is compared with. 2 and 1 give
// "Origin: 2  (Data differences compared to Origin 1)".
inline constexpr const char* kDifferencesLabel =
    "Origin: %d  (Data differences compared to Origin %d)";
inline constexpr const char* kNoParameterDifferences = " No parameter differences noted.";
inline constexpr const char* kSystemAndMiscellaneous = "System and Miscellaneous";
inline constexpr const char* kNoFrameDataInFile = "No frame data in file";
inline constexpr const char* kNoErrors = "No errors detected in file.";
// The two literals join into one text; the space that begins the second keeps the bracketed hint
// apart from the full stop.
inline constexpr const char* kNoErrorListing =
    "Input directory is read-only -- Could not create error listing."
    " (Copy file to writeable directory to get error listing.)";
inline constexpr const char* kStaticReadFailed = "Unable to read static information from file";
inline constexpr const char* kNextFileNotOpened =
    "Unable to open the next logical file; the rest of the input is not listed";
inline constexpr const char* kScanErrors = "%d error(s) encountered during frame scan.";
// Passing the message as an argument, not as the format, keeps a percent sign inside it from being
// read as a conversion.
inline constexpr const char* kErrorListingLine = "%s\n";
// In fopen this mode creates the file or empties an existing one, and allows reading too. On one
// stream, a switch from writing to reading needs a flush or a reposition in between.
inline constexpr const char* kErrorListingWrite = "w+";
// Opens an existing file without changing it; fopen returns null if the file is not there.
inline constexpr const char* kErrorListingRead = "r";
// Lines of the error listing are read back in pieces of this many bytes.
inline constexpr size_t kErrorLinePiece = 129;

// The well texts handed to the writer's Open, in their order.
inline constexpr std::array<const char*, 7> kWellTextMnemonics = {"CN",   "FN",   "WN",  "SON",
                                                                  "DATE", "APIN", "UWID"};
// Parameters of the system, which the job marks as listed.
inline constexpr const char* kSystemParameterMark = "SO_";
// Names joined in an origin's tool string and computations, and a heading's
// description after its name.
inline constexpr const char* kNameSeparator = ", ";
inline constexpr const char* kDescriptionSeparator = ": ";

// ---- Listing utilities ----
inline constexpr const char* kTimeStamp = "%2d-%s-%4d %2d:%02d:%02d";
// Scientific notation with three decimals: 12345.678 becomes "1.235E+04".
inline constexpr const char* kExponentNumber = "%.3E";
// The fixed formats from here to kFiveDecimals round to their number of places, so a small value
// can vanish: 0.04 prints as "0.0" here but as "0.04" with kTwoDecimals.
inline constexpr const char* kOneDecimal = "%.1f";
inline constexpr const char* kTwoDecimals = "%.2f";
inline constexpr const char* kThreeDecimals = "%.3f";
inline constexpr const char* kFourDecimals = "%.4f";
inline constexpr const char* kFiveDecimals = "%.5f";
// The value comes first, then the units: 12.34 and "ft" give "12.3 ft".
inline constexpr const char* kOneDecimalWithUnits = "%.1f %s";
inline constexpr const char* kFourDecimalsWithUnits = "%.4f %s";
inline constexpr const char* kSmallNumber = "%.3G";
inline constexpr const char* kInteger = "%d";
inline constexpr const char* kText = "%s";
// Each element brings its own comma, so 4 and 8 printed one after the other give "4,8," with a
// comma left at the end.
inline constexpr const char* kDimensionElement = "%d,";
// Leaves its bracket open. The closing one is the first character of kFirstElementText, or
// qvf_texts::kDimensionEnd where no element value follows.
inline constexpr const char* kDimensionText = "Dimension: [";
inline constexpr const char* kFirstElementText = "] First element value: ";
inline constexpr const char* kAbsentDimension = "Absent";
// Begins with a space, so a value, this, the units and kUnitsClose join to "12.5 (ft)" without
// further spacing.
inline constexpr const char* kUnitsOpen = " (";
inline constexpr const char* kUnitsClose = ")";
inline constexpr const char* kRadialDrift = "RADIAL-DRIFT";
inline constexpr const char* kUp = "up";
inline constexpr const char* kDown = "down";
// Seconds, metres and feet are held in both cases because a case-sensitive comparison, such as
// strcmp, tells "s" from "S".
inline constexpr const char* kSeconds = "s";
inline constexpr const char* kSecondsUpper = "S";
inline constexpr const char* kMetres = "m";
inline constexpr const char* kMetresUpper = "M";
inline constexpr const char* kFeet = "ft";
inline constexpr const char* kFeetUpper = "FT";
// The target units are the first argument and the source units the second: "M" and "FT" give "Out
// Units:M: from :FT:". The colons on both sides make an empty or blank-padded unit visible.
inline constexpr const char* kUnitsConversionError =
    "Units conversion error. Out Units:%s: from :%s:\n";

// ---- The well-site data table ----
inline constexpr std::array<const char*, 5> kWsdGroupTitles = {
    "Well Data", "Job Data", "Mud Data", "PVT Data", "Cement Data"};
inline constexpr const char* kRemarks = "Remarks";
inline constexpr const char* kOtherServices = "Other Services";
// The number is not padded: 1 gives "R1" and 12 gives "R12". kOtherServiceMnemonic works the same
// way, so the text must match mnemonics written without leading zeros.
inline constexpr const char* kRemarkMnemonic = "R%d";
inline constexpr const char* kOtherServiceMnemonic = "OS%d";
inline constexpr const char* kAbsentValued = "Absent Valued Parameters: ";
// Joins two names, and a joined text can be the first argument again: "A, B" and "C" give "A, B,
// C". With sprintf the target buffer must not also be an argument, since overlapping source and
// target are undefined.
inline constexpr const char* kTwoMnemonics = "%s, %s";
// A string_view, unlike the neighbouring C strings, so its length of 4 is known without counting,
// which suits a prefix comparison. It needs data() before it can go to a %s.
inline constexpr std::string_view kPropertyPrefix = "372-";

// ---- What both writers draw ----
inline constexpr const char* kDlisFormat = "DLIS";
inline constexpr const char* kLisFormat = "LIS";
inline constexpr const char* kDefiningOrigin = "Defining Origin: %d";
inline constexpr const char* kMnemonic = "Mnemonic";
inline constexpr const char* kLongName = "Long Name";
inline constexpr const char* kValueUnits = "Value (Units)";
inline constexpr const char* kXnamType = "Type";
inline constexpr const char* kXnamMnemonic = "Mnem";
inline constexpr const char* kOriginalName = "Original Name";
inline constexpr const char* kOrigin = "Origin";
inline constexpr const char* kCopyNumber = "Copy Number";
inline constexpr const char* kUnits = "Units";
inline constexpr const char* kProperties = "Properties";
// Differs from kNoFrameDataInFile, which belongs to the job's own texts: this one is shorter and
// ends in a space.
inline constexpr const char* kNoFrameData = "No frame data ";
// The column order of the frame summary. html_texts::kFrameHeadingCells runs parallel to it: index
// 3 is "Spacing" here and the centred 15 percent cell there. Adding or moving a column means
// changing both arrays.
inline constexpr std::array<const char*, 7> kFrameHeadings = {
    "Index Type", "Start", "Stop", "Spacing", "Channels", "Index Channel", "Frame Name"};

}  // namespace listing_texts

namespace html_texts {

// Non-breaking spaces, because a browser collapses ordinary leading spaces.
inline constexpr const char* kIndent = "&nbsp;&nbsp;";
// Two arguments, the border width as an integer and then the percent sign: 1 and '%' give
// border="1" and width="100%". kEndTable closes it.
inline constexpr const char* kTable = "<table border=\"%1d\" cellspacing=\"0\" width=\"100%c\">\n";
inline constexpr const char* kEndTable = "</table>\n";
// Opens a font but no cell: one of the cell openers, such as kCellWidth25, has to come first, and
// kCellEnd then closes font and cell together.
inline constexpr const char* kCell = "<font size=\"2\" face=\"Arial\">%s\n";
inline constexpr const char* kCellEnd = "</font></td>\n";
// Also opens an underline, so it pairs with kHeadCellEnd; ending it with kCellEnd would leave the
// underline open.
inline constexpr const char* kHeadCell = "<font size=\"2\" face=\"Arial\"><u>%s\n";
inline constexpr const char* kHeadCellEnd = "</u></font></td>\n";
inline constexpr const char* kFont = "<font size=\"2\" face=\"Arial\">\n";
inline constexpr const char* kFontText = "<font size=\"2\" face=\"Arial\">%s";
// Complete in itself, with the width as the first argument and the percent sign as the second: 5
// and '%' give width="5%".
inline constexpr const char* kSpacerCell = "<td width=\"%d%c\">&nbsp;</td>\n";
inline constexpr const char* kRow = "<tr>\n";
inline constexpr const char* kRowEnd = "</tr>\n";
inline constexpr const char* kCellStart = "<td>\n";
// A finished row for a two-column table; the non-breaking spaces keep its cells from being empty,
// so the row keeps its height.
inline constexpr const char* kEmptyPairRow = "<tr><td>&nbsp;</td><td>&nbsp;</td></tr>\n";
// Name, then copy number: "GR" and 2 show as "GR;2". The font stays open for kCellEnd.
inline constexpr const char* kNameWithCopy = "<font size=\"2\" face=\"Arial\">%s;%d\n";
// The kCellWidth constants open a cell and leave it open for its content. The kEmptyCell ones
// below are already closed, and writing content or a cell end after them would fall outside the
// cell.
inline constexpr const char* kCellWidth15 = "<td width=\"15%c\">\n";
inline constexpr const char* kCellWidth20 = "<td width=\"20%c\">\n";
inline constexpr const char* kCellWidth25 = "<td width=\"25%c\">\n";
inline constexpr const char* kCellWidth30 = "<td width=\"30%c\">\n";
inline constexpr const char* kCellWidth40 = "<td width=\"40%c\">\n";
inline constexpr const char* kCellWidth45 = "<td width=\"45%c\">\n";
inline constexpr const char* kCellWidth50 = "<td width=\"50%c\">\n";
inline constexpr const char* kCellWidth75 = "<td width=\"75%c\">\n";
inline constexpr const char* kEmptyCell10 = "<td width=\"10%c\"></td>\n";
inline constexpr const char* kEmptyCell15 = "<td width=\"15%c\"></td>\n";
inline constexpr const char* kEmptyCell20 = "<td width=\"20%c\"></td>\n";
inline constexpr const char* kEmptyCell25 = "<td width=\"25%c\"></td>\n";
inline constexpr const char* kRightCell = "<td align=\"right\">\n";
inline constexpr const char* kEmptyRightCell = "<td align=\"right\"></td>\n";

// WriteHeader.
inline constexpr const char* kHead1 = "<html><head><meta http-equiv=\"Content-Type\"\n";
// Continues the meta tag that kHead1 leaves unfinished, so it has to follow directly. The charset
// makes a browser read each byte of the page as one Latin-1 character; a UTF-8 accented letter
// would show as two.
inline constexpr const char* kHead2 = "content=\"text/html; charset=iso-8859-1\">\n";
inline constexpr const char* kHead3 = "<meta name=\"GENERATOR\" content=\"Veltrane dlispeek 1.0\">\n";
// Closes the head that kHead1 opened. The title repeats the words of
// listing_texts::kVerificationListing as a separate literal, so changing one does not change the
// other.
inline constexpr const char* kHead4 = "<title>Verification Listing</title></head>\n";
// Here %c must be given '#', making the colour "#FFFFFF". The body stays open until kDocumentEnd.
inline constexpr const char* kBody = "<body bgcolor=\"%cFFFFFF\">\n";
// Opens a row, a cell and a second table inside it, so an outer table must already be open;
// kHeadEnd closes both.
inline constexpr const char* kTitleTable = "<tr><td><table border=\"0\" width=\"100%c\">\n";
inline constexpr const char* kTitleRow = "<tr>";
inline constexpr const char* kTitleCell = "<td width=\"60%c\">";
inline constexpr const char* kTitle = "<font size=\"5\" face=\"Arial\"><strong>%s</strong></font></td>\n";
inline constexpr const char* kListingTitle = "Veltrane Verification Listing";
inline constexpr const char* kTimeCell = "<td><p align=\"right\">\n";
// The format adds the colon, which is why kListingCreated and kListingCompleted have none here,
// while their namesakes in qvf_texts carry their own.
inline constexpr const char* kTimeLine = "<font face=\"Arial\"><strong>%s:</strong> %s</font>\n";
inline constexpr const char* kListingCreated = "Listing Created";
inline constexpr const char* kListingCompleted = "Listing Completed";
inline constexpr const char* kVersionLine =
    "<br><font size=\"2\" face=\"Arial\"><strong>Version:</strong> %s</font>\n";
// Closes from the inside out: the paragraph and cell of kTimeCell, the title row and its table,
// then the cell, row and table around them. Nothing more can be added to the heading after it.
inline constexpr const char* kHeadEnd = "</p></td></tr></table></td></tr></table>\n";

// WriteFileInfo.
inline constexpr const char* kInfoTable = "<table border=\"0\" width=\"100%c\">\n";
// Opens the row, the left half and its font. kIdentifierLine closes the font and the cell, so that
// line must come last in this half.
inline constexpr const char* kInfoLeft = "<tr><td width=\"50%c\"><font face=\"Arial\">\n";
// Unlike kInputSourceName, it puts no space between the label and the source.
inline constexpr const char* kInputSourceWhole = "<strong>Input Source:</strong>%s<br>\n";
inline constexpr const char* kInputSourceName = "<strong>Input Source: </strong>%s<br>\n";
inline constexpr const char* kFormatLine = "<strong>Format:</strong> %s<br>\n";
// Takes a label and a value, the label being a text without a colon, such as kStorageSetId or
// kLisOrigin.
inline constexpr const char* kIdentifierLine = "<strong>%s:</strong> %s</font></td>\n";
inline constexpr const char* kStorageSetId = "Storage Set ID";
inline constexpr const char* kLisOrigin = "LIS Origin";
// The right half of the row that kInfoLeft opened. kInfoRightEnd closes the cell and the row but
// not the table, which still needs kEndTable.
inline constexpr const char* kInfoRight =
    "<td width=\"50%c\"><p align=\"right\"><font face=\"Arial\">\n";
inline constexpr const char* kMaxRecordLength = "<strong>Max Record Length:</strong> %d<br>\n";
// Has no line break at its end, unlike kMaxRecordLength and kComment, so whatever is written next
// continues on the same line.
inline constexpr const char* kUnitSequence = "<strong>Storage Unit Sequence:</strong> %d\n";
inline constexpr const char* kComment = "<strong>Comment:</strong> %s<br>\n";
inline constexpr const char* kInfoRightEnd = "</font></p></td></tr>\n";

// WriteFileTitle.
inline constexpr const char* kFileTitleBegin = "<! **** Write File Title Begin **** !>\n";
inline constexpr const char* kFileTitleEnd = "<! **** Write File Title End **** !>\n";
inline constexpr const char* kWideRow = "<tr><td width=\"100%c\">\n";
inline constexpr const char* kSectionTitleCell = "<td width=\"25%c\"><font size=\"5\" face=\"Arial\">\n";
// Ends the strong text, font and cell, of which the last two were opened by kSectionTitleCell.
// kFileName and kSequence open their own font but likewise need a cell opened before them.
inline constexpr const char* kSectionTitle = "<strong>%s&nbsp;</strong></font></td>\n";
inline constexpr const char* kFileName = "<font size=\"4\" face=\"Arial\"><strong>File: %s</strong></font></td>\n";
inline constexpr const char* kSequence =
    "<font size=\"4\" face=\"Arial\"><strong>Sequence: %d</strong></font></td>\n";
inline constexpr const char* kSpaceCell = "<td>&nbsp;</td>\n";
inline constexpr const char* kWideRowEnd = "</td></tr>";

// WriteLabel, WriteLine, WriteSpacing.
inline constexpr const char* kLabel = "<font face=\"Arial\"><strong>%s </strong>";
// Written between kLabel and kLabelEnd it stays inside the label's font, which kLabel leaves open.
inline constexpr const char* kLineBreak = "<br>";
inline constexpr const char* kLabelEnd = "</font>\n";
// The row is split in two formats: this one takes the percent sign, kLineEnd the text and closes
// everything opened here.
inline constexpr const char* kLine = "<tr><td width=\"100%c\"><font size=\"2\" face=\"Arial\">";
inline constexpr const char* kLineEnd = "%s</font></td></tr>";
// Starts one bold run that ends only with kChannelCountEnd: this, the spacing, kChannelCount and a
// count of 12 read "Spacing: 0.5 ft Number of Channels: 12" if the spacing text is "0.5 ft ".
// Leaving out the last part would keep the rest of the page bold.
inline constexpr const char* kSpacing = "<font size=\"2\" face=\"Arial\"><strong>Spacing: ";
inline constexpr const char* kChannelCount = "Number of Channels: ";
inline constexpr const char* kChannelCountEnd = "%d</strong></font>\n";

// WriteParameters, WriteXNAMs, WriteChannels.
inline constexpr const char* kParametersBegin = "<! **** Write Parameters Begin **** !>\n";
inline constexpr const char* kParametersEnd = "<! **** Write Parameters End **** !>\n";
inline constexpr const char* kXnamsBegin = "<! **** Write XNAMs Begin **** !>\n";
inline constexpr const char* kXnamsEnd = "<! **** Write XNAMs End **** !>\n";
inline constexpr const char* kNumberCell = "<font size=\"2\" face=\"Arial\">%d\n";
inline constexpr const char* kChannelsBegin = "<! **** Write Channels Begin **** !>\n";
inline constexpr const char* kChannelsEnd = "<! **** Write Channels End **** !>\n";
// Takes the dimension as a finished text: "4,8" gives "Dimension: [4,8]". A comma left over from
// kDimensionElement would show before the bracket.
inline constexpr const char* kDimensionLine = "Dimension: [%s] \n";
inline constexpr const char* kPropertyLine = "%s \n";
inline constexpr const char* kBriefMargin = "<td width=\"5%c\"></td>\n";
// Courier gives every character the same width, so names padded with spaces line up in columns.
inline constexpr const char* kBriefCell = "<td><font size=\"2\" face=\"Courier\">\n";
inline constexpr const char* kBriefNameWithCopy = "%s;%d ";
// Six bytes in the page but one column on the screen, so padding has to be counted in characters
// shown, not in bytes written. kSpace, by contrast, collapses in a run and lets the line wrap.
inline constexpr const char* kNonBreakingSpace = "&nbsp;";
inline constexpr const char* kSpace = " ";

// WriteFrameSummary.
inline constexpr const char* kFrameSummaryBegin = "<! **** Write Frame Summary Begin **** !>\n";
inline constexpr const char* kFrameSummaryEnd = "<! **** Write Frame Summary End **** !>\n";
// One opener per entry of listing_texts::kFrameHeadings. The first six widths add up to 25 + 10 +
// 10 + 15 + 10 + 10 = 80 percent, and the last column, without a width, takes what is left. Each
// needs the percent sign except that last one, which has no conversion.
inline constexpr std::array<const char*, 7> kFrameHeadingCells = {
    "<td width=\"25%c\">\n",
    "<td width=\"10%c\" align=\"center\">\n",
    "<td width=\"10%c\" align=\"center\">\n",
    "<td width=\"15%c\" align=\"center\">\n",
    "<td width=\"10%c\" align=\"right\">\n",
    "<td width=\"10%c\" align=\"right\">\n",
    "<td align=\"right\">\n"};
// Closes a font that it does not open, so kFont goes between the heading's cell and this text.
inline constexpr const char* kFrameHeading = "<u>%s</u></font></td>\n";
inline constexpr const char* kIndexAbsent = "Index Absent</font></td>\n";
inline constexpr const char* kIndexType = "%s</font></td>\n";
// Opens a paragraph besides the cell, so it goes with kCentredStart and kCentredStop, which close
// one. kStart and kStop close none and go with kCell10.
inline constexpr const char* kCenteredCell10 = "<td width=\"10%c\"><p align=\"center\">\n";
inline constexpr const char* kCenteredCell15 = "<td width=\"15%c\"><p align=\"center\">\n";
inline constexpr const char* kCentredStart = "%.2f</font></p></td>\n";
inline constexpr const char* kCentredStop = "%.2f %s</font></p></td>\n";
inline constexpr const char* kCell10 = "<td width=\"10%c\">\n";
inline constexpr const char* kStart = "%.2f</font></td>\n";
inline constexpr const char* kStop = "%.2f %s</font></td>\n";
// Value and a following text, set apart by three non-breaking spaces where the variants with units
// have the bracketed units.
inline constexpr const char* kSpacingOneDecimal = "%.1f&nbsp;&nbsp;&nbsp;%s</font></p></td>\n";
inline constexpr const char* kSpacingFourDecimals = "%.4f&nbsp;&nbsp;&nbsp;%s</font></p></td>\n";
// Three arguments in the order value, units, text: 0.5, "ft" and "up" give "0.5 (ft) up". The
// four-decimal variant keeps a spacing such as 0.1524 from being shortened to 0.2.
inline constexpr const char* kSpacingUnitsOneDecimal = "%.1f (%s) %s</font></p></td>\n";
inline constexpr const char* kSpacingUnitsFourDecimals = "%.4f (%s) %s</font></p></td>\n";
inline constexpr const char* kRightCell10 = "<td width=\"10%c\"><p align=\"right\">\n";
// Closes a paragraph as well as the font and cell, so it matches kRightCell10 and not kCell10.
inline constexpr const char* kCount = "%d</font></p></td>\n";
inline constexpr const char* kNameAndCopy = "%s;%d</font></p></td>\n";
inline constexpr const char* kNameAlone = "%s&nbsp;&nbsp;&nbsp;</font></p></td>\n";
inline constexpr const char* kFrameNameCell = "<td><p align=\"right\">\n";
inline constexpr const char* kEncrypted = "(Encrypted)</font></td>\n";
// A whole cell; HTML allows the paragraph's end tag to be left out, since the end of the cell ends
// it.
inline constexpr const char* kEmptyRightParagraph = "<td><p align=\"right\"></td>\n";

// WriteFileOrigins.
inline constexpr const char* kOriginsBegin = "<! **** Write File Origins Begin **** !>\n";
inline constexpr const char* kOriginsEnd = "<! **** Write File Origins End **** !>\n";
inline constexpr const char* kOriginsCell = "<tr><td>\n";
inline constexpr const char* kOriginsCellEnd = "</td></tr>\n";
inline constexpr const char* kOneOriginBegin = "<!-- **** Write One Origin Begin **** -->\n";
inline constexpr const char* kOneOriginEnd = "<!-- **** Write One Origin End **** -->\n";
inline constexpr const char* kFileId =
    "<font size=\"2\" face=\"Arial Narrow\">File ID: %s</font>\n";
inline constexpr const char* kFileType =
    "<font size=\"2\" face=\"Arial Narrow\">File Type: %s</font>\n";
// Closes its own font and adds a line break, which kFileId and kFileType do not.
inline constexpr const char* kRecordLength =
    "<font size=\"2\" face=\"Arial Narrow\">Record Length: %d</font><br>\n";
// Closes the cell alone. The Arial Narrow texts above have already closed their font, so kCellEnd
// would close one too many.
inline constexpr const char* kCellClose = "</td>\n";
inline constexpr const char* kEmptyEndCell = "<td></td>\n";
inline constexpr const char* kRowAndTableEnd = "</tr></table>\n";
inline constexpr const char* kProducerName =
    "<font size=\"2\" face=\"Arial Narrow\">Producer Name: %s</font>\n";
inline constexpr const char* kProducerCode =
    "<font size=\"2\" face=\"Arial Narrow\">Producer Code: %d</font>\n";
// Two texts, the product first and then its version.
inline constexpr const char* kProductVersion =
    "<font size=\"2\" face=\"Arial Narrow\">Product/Version: %s %s</font>\n";
inline constexpr const char* kCellWidth10 = "<td width=\"10%c\">\n";
inline constexpr const char* kFileSet = "<font size=\"2\" face=\"Arial Narrow\">File Set: %d</font>\n";
inline constexpr const char* kFileNumber =
    "<font size=\"2\" face=\"Arial Narrow\">File Number: %d</font>\n";
inline constexpr const char* kCreationTime = "<font size=\"2\" face=\"Arial Narrow\">%s</font><br>\n";
// Given to kCreationTime as its text, it keeps the line in place but blank.
inline constexpr const char* kNoCreationTime = "&nbsp;";
// Leaves the row open; kTwoSpaceCellsEnd adds two cells and closes it, making a blank row of five
// columns.
inline constexpr const char* kThreeSpaceCells = "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td>";
inline constexpr const char* kTwoSpaceCellsEnd = "<td>&nbsp;</td><td>&nbsp;</td></tr>\n";
inline constexpr const char* kHalfTable = "<table border=\"0\" cellspacing=\"0\" width=\"50%c\">\n";
// Begins a two-cell row made of four pieces: this, an entry of kOriginFieldNames that closes the
// label cell, kOriginFieldValue to open the second cell, and kOriginFieldValueEnd with the text to
// close cell and row.
inline constexpr const char* kOriginFieldLabel = "<tr><td width=\"50%c\"><font size=\"2\" face=\"Arial\">";
// Same fields in the same order as qvf_texts::kOriginFieldNames, so one index means one field in
// both: 1 is the well name. These entries also carry the closing markup.
inline constexpr std::array<const char*, 5> kOriginFieldNames = {
    "Company Name:</font></td>\n", "Well Name:</font></td>\n", "Field Name:</font></td>\n",
    "Tool String:</font></td>\n", "Computations:</font></td>\n"};
inline constexpr const char* kOriginFieldValue = "<td width=\"50%c\"><font size=\"2\" face=\"Arial\">";
inline constexpr const char* kOriginFieldValueEnd = "%s</font></td></tr>\n";

// WriteWSD.
inline constexpr const char* kWsdBegin = "<! **** Write WSD Begin **** !>\n";
inline constexpr const char* kWsdEnd = "<! **** Write WSD End **** !>\n";
inline constexpr const char* kNormalBegin = "<! **** WriteNormalWSD Begin **** !>\n";
inline constexpr const char* kNormalEnd = "<! **** WriteNormalWSD End **** !>\n";
inline constexpr const char* kLabeledBegin = "<! **** WriteLabeledWSD Begin **** !>\n";
inline constexpr const char* kLabeledEnd = "<! **** WriteLabeledWSD End **** !>\n";
inline constexpr const char* kPairBegin = "<! **** WriteLabelValue2 Begin **** !>\n";
inline constexpr const char* kPairEnd = "<! **** WriteLabelValue2 End **** !>\n";
// The newline only breaks the page source; a browser shows it as a space, so a visible break needs
// kLineBreak.
inline constexpr const char* kTextLine = "%s\n";
inline constexpr const char* kRemarkEnd = "</font></td></tr>\n";
// Opens a block quote, a paragraph and a font, which kAbsentEnd closes in reverse order.
inline constexpr const char* kAbsentBegin = "<blockquote><p><font size=\"1\" face=\"Arial\">\n";
inline constexpr const char* kAbsentEnd = "</font></p></blockquote>\n";

// Close.
inline constexpr const char* kDocumentEnd = "</body></html>\n";
// Without a dot, as is the QVF one, so whoever builds a file name has to supply it.
inline constexpr const char* kExtension = "html";

}  // namespace html_texts

namespace qvf_texts {

// WriteHeader.
inline constexpr const char* kBrand = "Veltrane ";
// The labels in this namespace hold their own colon, as they are plain texts and not arguments of
// a format that adds it.
inline constexpr const char* kListingCreated = "Listing Created:";
inline constexpr const char* kListingCompleted = "Listing Completed:";
inline constexpr const char* kVersion = "Version:";
inline constexpr const char* kHeaderEnd = " **** WriteHeader end ****";

// WriteFileInfo.
inline constexpr const char* kInputSource = "Input Source:";
inline constexpr const char* kFormat = "Format:";
inline constexpr const char* kStorageSetId = "Storage Set ID:";
inline constexpr const char* kLisOrigin = "LIS Origin:";
inline constexpr const char* kMaxRecordLength = "Max Record Length:";
inline constexpr const char* kUnitSequence = "Storage Unit Sequence:";
inline constexpr const char* kComment = "Comment:";

// WriteFileTitle, WriteSpacing.
inline constexpr const char* kFileTitleBegin = " **** Write File Title Begin ****";
inline constexpr const char* kFileTitleEnd = " **** Write file title End ****";
inline constexpr const char* kFile = "File:";
inline constexpr const char* kSequence = "Sequence:";
inline constexpr const char* kSpacing = "Spacing:";
inline constexpr const char* kChannelCount = "Number of Channels:";

// The tables.
inline constexpr const char* kParametersBegin = " **** Write Parameters Begin ****";
inline constexpr const char* kParametersEnd = " **** Write File Parameters End ****";
inline constexpr const char* kXnamsBegin = " **** Write XNAMs Begin ****";
inline constexpr const char* kXnamsEnd = " **** Write File XNAMs End ****";
inline constexpr const char* kChannelsBegin = " **** Write Channels Begin ****";
inline constexpr const char* kChannelsEnd = " **** Write Channels End ****";
inline constexpr const char* kNameWithCopy = "%s;%d";
// Closes the bracket of listing_texts::kDimensionText when nothing follows the dimension.
inline constexpr const char* kDimensionEnd = "]";

// WriteFrameSummary.
inline constexpr const char* kFrameSummaryBegin = " **** Write frame summary ****";
inline constexpr const char* kFrameSummaryEnd = " **** End write frame summary ****";
inline constexpr const char* kIndexAbsent = "Index Absent";
// Value and units only, unlike the HTML format of the same name, which takes a third argument; the
// two cannot share a call.
inline constexpr const char* kSpacingUnitsOneDecimal = "%.1f (%s)";
inline constexpr const char* kSpacingUnitsFourDecimals = "%.4f (%s)";
// Ends in five spaces in place of the bracketed units: 0.5 gives "0.5" followed by five blanks.
inline constexpr const char* kSpacingOneDecimal = "%.1f     ";
inline constexpr const char* kSpacingFourDecimals = "%.4f     ";
// A suffix without the name, which is written separately: "MAIN" followed by this with 2 reads
// "MAIN;2".
inline constexpr const char* kCopy = ";%d";
inline constexpr const char* kEncrypted = "(Encrypted)";
// The frame name shows this many characters at most.
inline constexpr size_t kFrameNameLength = 20;

// WriteFileOrigins.
inline constexpr const char* kOriginsBegin = " **** Write Print Origins Begin ****";
inline constexpr const char* kOriginsEnd = " **** Write Print Origins END ****";
inline constexpr const char* kFileId = "File ID: %s";
inline constexpr const char* kFileType = "File Type: %s";
// A bare label with no conversion, unlike the other origin texts around it, so the length has to
// be formatted on its own, for example with kInteger.
inline constexpr const char* kRecordLength = "Record Length:";
inline constexpr const char* kProducerName = "Producer Name: %s";
inline constexpr const char* kProducerCode = "Producer Code: %d";
// Both arguments must be valid strings, because a null pointer for %s is undefined;
// kAbsentOriginText is a blank that can be passed instead.
inline constexpr const char* kProductVersion = "Product/Version: %s %s ";
inline constexpr const char* kFileSet = "File Set: %d";
inline constexpr const char* kFileNumber = "File Number: %d";
inline constexpr std::array<const char*, 5> kOriginFieldNames = {
    "Company Name:", "Well Name:", "Field Name:", "Tool String:", "Computations:"};
// An origin record's text that is absent.
inline constexpr const char* kAbsentOriginText = " ";

// The stream.
inline constexpr const char* kContext = "Dlis Listing Utility";
inline constexpr const char* kFontFamily = "HEL";
inline constexpr const char* kNormal = "N";
inline constexpr const char* kBold = "B";
inline constexpr const char* kNarrow = "C";
inline constexpr const char* kPenTip = "SQ1";
inline constexpr const char* kExtension = "qvf";

}  // namespace qvf_texts
