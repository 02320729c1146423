#pragma once
// A file name with the options of the file dialog that picks it. Text files
// hold the file name alone; in the editor the options travel with it, as
// hidden nodes, so the file-name editor of each node finds its own.

#include <string>

class Archive;

class GenericFileSelector {
public:
    struct Options {
        std::string title_;
        std::string filter_;  // a file pattern such as a wildcard
        std::string initialDir_;
        bool onlyInitialDir_ = false;

        void serialize(Archive& ar);
    };

    // Points at the shared default options.
    GenericFileSelector();
    // The file name lives in *fileName.
    explicit GenericFileSelector(std::string& fileName, Options& options = defaultOptions());

    // The record every new selector points at: no title, every file, the
    // working directory. Reading a selector from the editor fills the record
    // its options point at, so this one holds the options of the node read last.
    static Options& defaultOptions();

    const std::string& fileName() const { return fileNamePtr_ ? *fileNamePtr_ : selectedFile_; }
    void setFileName(std::string fileName) { (fileNamePtr_ ? *fileNamePtr_ : selectedFile_) = std::move(fileName); }
    // The file name without directory and drive: what the editor shows.
    std::string baseNameAndExtension() const;

    Options& options() const { return *options_; }
    void setOptions(Options& options) { options_ = &options; }

    bool serialize(Archive& ar, const char* name, const char* nameAlt);

private:
    std::string selectedFile_;
    std::string* fileNamePtr_ = nullptr;
    Options* options_;
};
