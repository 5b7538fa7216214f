#pragma once
// The converter state block: the one static record that every converter
// routine of both directions reads and writes, so one process runs one
// conversion at a time. Texts are blank-padded. The stop requests are the
// only fields another thread touches (DLSTOP, LDSTOP store 1 while a
// conversion runs), so they are atomic words read with relaxed ordering.

#include <climits>

#include <atomic>
#include <cstdint>
#include <string_view>

#include "wellio/convert/frame_type_table.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// A generator of 4-character mnemonics: a counter and a letter (character
// code), reset to (0, 'A') for every input logical file.
struct MnemonicGenerator {
  int32_t counter = 0;
  int32_t letter = 'A';
};

// The length of the input and output name fields: a path the system
// takes at all (PATH_MAX bytes with its end), so a name reaches the file
// system whole. A name cut to a shorter field could name another file,
// which the output would replace.
inline constexpr int32_t kUnitNameLength = PATH_MAX;

struct ConverterState {
  // The conversion log's unit, -1 when there is none; the console unit the
  // start routines replaced, given back at the end.
  int32_t logUnit = -1;
  int32_t savedConsoleUnit = -1;
  bool consoleReplaced = false;

  int32_t inputLu = 0;
  int32_t outputLu = 0;
  int32_t inputContext = -1;
  int32_t outputContext = -1;
  int32_t direction = 0;  // 0 DLIS to LIS, 1 LIS to DLIS
  int32_t inputBlockSize = 0;
  int32_t outputBlockSize = 0;
  int32_t furtherInputTapes = 0;
  int32_t tapeDensity = 0;
  TextBuffer<kUnitNameLength> inputName;
  TextBuffer<kUnitNameLength> outputName;
  // The output name given was longer than its field: CVOPEN refuses it
  // rather than open what is left of it.
  bool outputNameCut = false;
  TextBuffer<255> alternateInputDrive;
  TextBuffer<255> alternateOutputDrive;
  TextBuffer<255> inputDeviceText;
  TextBuffer<255> outputDeviceText;
  int32_t inputOpenOptions = 0;
  int32_t outputOpenOptions = 0;
  TextBuffer<60> inputStorageSetId;
  int32_t indirectListUnit = 0;
  int32_t lisReelNumber = 0;

  std::atomic<int32_t> dlisStopRequest{0};
  std::atomic<int32_t> lisStopRequest{0};

  int32_t repeatPassesRefused = 0;
  int32_t encryptedChannelsSkipped = 0;
  int32_t lastOutputFileNumber = 0;
  int32_t inputFileNumber = 0;
  TextBuffer<20> inputFileNumberText;
  int32_t inputFileNumberLength = 0;
  int32_t frameDataPresent = 0;
  // LIS frames written for the current input logical file, and the input
  // files of the run that held frames of which none was written (the run
  // then does not end as a success).
  int64_t lisFramesWritten = 0;
  int32_t filesWithoutFramesWritten = 0;
  // LIS frame-data reads of the run that failed and were passed over (a
  // record holding part of a frame, a record whose rest is missing): the
  // output keeps the frames read, the run ends as an input error.
  int32_t lisFrameReadErrors = 0;
  // The same of the DLIS-to-LIS run: frames the pass skipped, records it
  // could not read.
  int32_t dlisFrameReadErrors = 0;
  // Errors the library's readers reported while the run read its input
  // (ReaderErrorWatch): the run ends as an input error.
  int32_t inputReadErrors = 0;
  // Above zero while the run reads its input (ReadingInput): only then are
  // the readers' errors the input's; the LIS writers raise their own.
  int32_t inputReadingDepth = 0;
  // Records the LIS frame reader found ending inside a frame while LDWRIT
  // ran (their whole frames are delivered, the rest is not).
  int32_t lisFrameSizeErrors = 0;
  // The first failure of a pass's frame set-up (DLDATA's negative status,
  // such as DLBCH refusing a channel) in the input: the run ends with it.
  int32_t frameSetupFailure = 0;
  int32_t furtherPassNeeded = 0;
  int32_t firstFrameAddress[4] = {};
  int32_t inputOriginNumber = 0;
  int32_t inputProducerCode = 0;
  int32_t outputDefiningOrigin = 0;
  MnemonicGenerator xnamGenerator;
  MnemonicGenerator elemGenerator;
  MnemonicGenerator cmeaGenerator;
  TextBuffer<8> fileDateText;
  TextBuffer<6> serviceName;

  // The LIS-to-DLIS converter's producer and its organisation prefix.
  TextBuffer<255> producerCompany;
  TextBuffer<255> producerProduct;
  TextBuffer<255> producerVersion;
  int32_t producerCode = 0;
  TextBuffer<6> organisationPrefix;
  int32_t organisationPrefixLength = 0;
  int32_t privateRecordType = 0;
  int32_t lisHeaderStepSkipped = 0;
  int32_t lis49AsCode6 = 0;
  int32_t nextOutputFileNumber = 0;
  // One LIS-to-DLIS output file: the run's file-set number (-1 until the
  // first ORIGIN draws it), the origin numbers of the converter's ORIGIN
  // and of the input's defining origin in the output (every converted
  // object carries the latter), the CONS mnemonics that hold the field and
  // well names, and the number that names the next MESSAGE or COMMENT.
  int32_t fileSetNumber = -1;
  int32_t converterOriginNumber = 0;
  int32_t carriedOriginNumber = 0;
  TextBuffer<6> fieldNameMnemonic;
  TextBuffer<6> wellNameMnemonic;
  int32_t transientCounter = 0;

  // Long names: the context on the current XNAM table and whether one
  // exists for the current use.
  int32_t longNameContext = -1;
  int32_t xnamSetFlag = 0;

  // The name-seen table of CVHSET (slots 1..256 at 0..255).
  int32_t nameSeen[256] = {};

  // The frame-data set-up of the current pass: the frame-type table (a
  // count, which also counts refused FRAME objects, and the entries), the
  // pass plan, the buffer slots, the output
  // index and the primary frame type's index type code, index units and
  // direction ("INCREASING", "DECREASING" or blank).
  int32_t frameTypeCount = 0;
  FrameTypeEntry frameTypes[100];
  PassPlan pass;
  int32_t bufferSlotCount = 0;
  double outputIndex = 0.0;
  int32_t primaryIndexType = 0;
  TextBuffer<255> primaryIndexUnits;
  TextBuffer<20> indexDirection;
};

ConverterState& converter_state();

// Stores `name` as the output name, noting whether the field cut it.
void assign_output_name(std::string_view name);

}  // namespace wellio
