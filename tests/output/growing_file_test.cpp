// A file saved as it grows: an earlier file kept until the first save, then only the new bytes
// written, and the name holding the whole text after every save.
#include "output/growing_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class GrowingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("wave-growing-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder_);
    }
    [[nodiscard]] std::string contents() const {
        std::ifstream file(path());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    [[nodiscard]] fs::path path() const { return folder_ / "record.keys"; }
    [[nodiscard]] std::size_t entries() const {
        return std::size_t(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(GrowingFileTest, AnEarlierFileStaysUntilTheFirstSave) {
    std::ofstream(path()) << "earlier\n";
    {
        GrowingFile file(path().string());
        EXPECT_EQ(contents(), "earlier\n");
    }
    EXPECT_EQ(contents(), "earlier\n");
    EXPECT_EQ(entries(), 1u) << "a temporary file is left";
    GrowingFile file(path().string());
    file.save("# new", "\n");
    EXPECT_EQ(contents(), "# new\n");
    EXPECT_EQ(entries(), 1u);
}

// Each save leaves the whole text: the final part as it grew, and the tail of the moment, longer
// or shorter than the one before.
TEST_F(GrowingFileTest, EverySaveLeavesTheWholeTextWhateverTheTail) {
    GrowingFile file(path().string());
    const std::pair<const char*, const char*> saves[] = {{"# s\nx", " x*2\n"},
                                                         {"# s\nx x*3", " <left>\n"},
                                                         {"# s\nx x*3 <left>*2", "\n"},
                                                         {"# s\nx x*3 <left>*2", " y\n"}};
    for (const auto& [final, tail] : saves) {
        file.save(final, tail);
        EXPECT_EQ(contents(), std::string(final) + tail);
    }
    file.finish("# s\nx x*3 <left>*2 y", " z\n");
    EXPECT_EQ(contents(), "# s\nx x*3 <left>*2 y z\n");
}

// A step back takes part of the final part back: written whole again, the file holds the new text,
// shorter or longer, and nothing of what went.
TEST_F(GrowingFileTest, AFinalPartTakenBackIsWrittenWholeAgain) {
    GrowingFile file(path().string());
    file.save("# s\nx <right> <right>", " <left>*3\n");
    file.rewriteWhole();
    file.save("# s\nx <up>", "\n");
    EXPECT_EQ(contents(), "# s\nx <up>\n");
    file.save("# s\nx <up> <down>", " z\n");
    EXPECT_EQ(contents(), "# s\nx <up> <down> z\n");
    file.rewriteWhole();
    file.finish("# s\nx <right> <right> <left>*3", " y\n");
    EXPECT_EQ(contents(), "# s\nx <right> <right> <left>*3 y\n");
}

TEST_F(GrowingFileTest, AFolderOrAMissingFolderIsRefusedAtOnce) {
    EXPECT_THROW(GrowingFile(folder_.string()), FileWriteError);
    EXPECT_THROW(GrowingFile((folder_ / "missing" / "record.keys").string()), FileWriteError);
}

}  // namespace
