// A design run of a model whose changes were not saved yet: its outputs
// describe the model in memory, not the data file, so they count as current
// only in the program that ran it and only until that model changes or
// another is read. After a restart (or in another program sharing the
// folder) the same record never passes, whatever the times say.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "model/DataFilePath.h"
#include "model/DesignOutputRecord.h"
#include "model/HeldData.h"
#include "model/ModelChanged.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "support/TestFolder.h"

namespace zelk::model {
namespace {

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(DesignOutputRecord, ARunOfAnUnsavedModelCountsOnlyUntilThatModelIsGone) {
  testsupport::TestFolder folder("design_record");
  const std::string data = folder.File("frame.dat");
  Write(data, "data as saved");
  Write(folder.File("frame.PLT"), "results");
  const auto run = [&](bool saved) {
    const DesignSources sources = DesignSourcesTake(data, saved);
    ASSERT_TRUE(DesignRecordBegin(data));
    Write(DesignOutputPath(data, DesignOutput::Listing), "listing");
    Write(DesignOutputPath(data, DesignOutput::Ratios), "    1, 0.5000");
    ASSERT_TRUE(DesignRecordFinish(data, sources));
  };
  const auto current = [&] {
    return DesignOutputCurrent(data, DesignOutput::Listing, data) &&
           DesignOutputCurrent(data, DesignOutput::Ratios, data);
  };
  const struct Case {
    const char* name;
    std::function<void()> after;  // what happens after a run of the unsaved model
    bool current;
  } cases[] = {
      {"nothing", [] {}, true},
      {"the model changed again", [] { ModelChanged(); }, false},
      {"the program ended (or another program reads the folder)", [] { DesignRunOfMemoryForget(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(false);
    c.after();
    EXPECT_EQ(current(), c.current);
  }
  // A run of the saved model is of the file's bytes, in any program that
  // holds them.
  DataFileLastSeen = {data, platform::FileStampRead(data).value()};
  ModelModified = 0;
  run(true);
  DesignRunOfMemoryForget();
  EXPECT_TRUE(current());
  Write(data, "data saved again");
  EXPECT_FALSE(current());
}

// A run of the saved data counts only while the program holds those bytes:
// a change of the design data or of the model not saved yet, another file's
// bytes held, or the file changed on disk each make its outputs another
// data's, and the list and plot are not offered.
TEST(DesignOutputRecord, ARunOfTheSavedDataCountsOnlyWhileTheProgramHoldsThoseBytes) {
  testsupport::TestFolder folder("design_record_held");
  const std::string data = folder.File("frame.dat");
  const struct Case {
    const char* name;
    std::function<void()> after;  // what happens after the run
    bool current;
  } cases[] = {
      {"nothing", [] {}, true},
      {"the design data changed, not saved", [] { OptionMModified = 1; }, false},
      {"the model changed, not saved", [] { ModelModified = 1; }, false},
      {"the program holds another file", [&] { DataFileLastSeen.path = folder.File("other.dat"); }, false},
      {"the file saved again with other bytes",
       [&] {
         Write(data, "data with the design data changed");
         DataFileLastSeen = {data, platform::FileStampRead(data).value()};
       },
       false},
      {"the file changed by another program", [&] { Write(data, "data changed elsewhere"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(data, "data as saved");
    Write(folder.File("frame.PLT"), "results");
    DataFileLastSeen = {data, platform::FileStampRead(data).value()};
    ModelModified = OptionMModified = 0;
    const DesignSources sources = DesignSourcesTake(data, true);
    ASSERT_TRUE(DesignRecordBegin(data));
    Write(DesignOutputPath(data, DesignOutput::Listing), "listing");
    Write(DesignOutputPath(data, DesignOutput::Ratios), "    1, 0.5000");
    ASSERT_TRUE(DesignRecordFinish(data, sources));
    c.after();
    EXPECT_EQ(DesignOutputCurrent(data, DesignOutput::Listing, data), c.current);
    EXPECT_EQ(DesignOutputCurrent(data, DesignOutput::Ratios, data), c.current);
  }
  ModelModified = OptionMModified = 0;
  DataFileLastSeen = {};
}

}  // namespace
}  // namespace zelk::model
