#pragma once
// An archive that logs every call it gets, one line each, and, as a reader,
// answers from the values it was given by key.

#include "Util/Serialization/Serialization.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

class RecordingArchive : public Archive {
public:
    struct Setup {
        bool output = true;
        bool edit = false;
        bool enumLabels = false;
        bool needDefault = false;
    };

    explicit RecordingArchive(Setup setup) : RecordingArchive(setup, std::make_shared<std::vector<std::string>>(), "") {}

    const std::vector<std::string>& log() const { return *log_; }
    void clearLog() { log_->clear(); }

    // What the reader finds: value texts, container sizes and enum indices by key.
    std::map<std::string, std::string> values;
    std::map<std::string, int> sizes;
    std::map<std::string, int> enumIndices;
    std::set<std::string> absentBlocks;

    bool isOutput() const override { return setup_.output; }
    bool isEdit() const override { return setup_.edit; }
    bool useEnumLabels() const override { return setup_.enumLabels; }
    bool needDefaultArchive() const override { return setup_.needDefault; }

    bool openBlock(const char* name, const char* nameAlt, const char* typeName) override
    {
        record("openBlock", name, nameAlt, typeName);
        return setup_.output || absentBlocks.count(text(name)) == 0;
    }
    void closeBlock(const char* name) override { record("closeBlock", name); }

    bool processValue(ComboListString& value, const char* name, const char* nameAlt) override
    {
        return plain("ComboListString", value.value(), name, nameAlt);
    }
    bool processValue(PrmString& value, const char* name, const char* nameAlt) override
    {
        std::string textValue = value.value();
        const bool found = plain("PrmString", textValue, name, nameAlt);
        if (found && !setup_.output)
            value.set(textValue == "0" ? nullptr : textValue.c_str());
        return found;
    }
    bool processValue(std::string& value, const char* name, const char* nameAlt) override
    {
        return plain("string", value, name, nameAlt);
    }
    bool processValue(double& value, const char* name, const char* nameAlt) override { return number("double", value, name, nameAlt); }
    bool processValue(float& value, const char* name, const char* nameAlt) override { return number("float", value, name, nameAlt); }
    bool processValue(unsigned long& value, const char* name, const char* nameAlt) override { return number("unsigned long", value, name, nameAlt); }
    bool processValue(unsigned int& value, const char* name, const char* nameAlt) override { return number("unsigned int", value, name, nameAlt); }
    bool processValue(unsigned short& value, const char* name, const char* nameAlt) override { return number("unsigned short", value, name, nameAlt); }
    bool processValue(unsigned char& value, const char* name, const char* nameAlt) override { return number("unsigned char", value, name, nameAlt); }
    bool processValue(long& value, const char* name, const char* nameAlt) override { return number("long", value, name, nameAlt); }
    bool processValue(int& value, const char* name, const char* nameAlt) override { return number("int", value, name, nameAlt); }
    bool processValue(short& value, const char* name, const char* nameAlt) override { return number("short", value, name, nameAlt); }
    bool processValue(signed char& value, const char* name, const char* nameAlt) override { return number("signed char", value, name, nameAlt); }
    bool processValue(char& value, const char* name, const char* nameAlt) override { return number("char", value, name, nameAlt); }
    bool processValue(bool& value, const char* name, const char* nameAlt) override { return number("bool", value, name, nameAlt); }

    int processEnum(const ComboListString& value, const char* name, const char* nameAlt) override
    {
        record("processEnum", name, nameAlt, (value.comboList() + " = " + value.value()).c_str());
        if (setup_.output)
            return -1;
        const auto found = enumIndices.find(text(name));
        return found == enumIndices.end() ? -1 : found->second;
    }
    std::vector<int> processBitFlags(const std::vector<int>&, const std::vector<std::string>&,
                                     const std::vector<std::string>&, const char* name, const char* nameAlt) override
    {
        record("processBitFlags", name, nameAlt);
        return {};
    }
    bool processBinary(XBuffer&, const char* name, const char* nameAlt) override
    {
        record("processBinary", name, nameAlt);
        return true;
    }

    bool openContainer(const char* name, const char* nameAlt, const char* typeName, int& size, bool fixedSize) override
    {
        if (!setup_.output) {
            const auto found = sizes.find(text(name));
            size = found == sizes.end() ? -1 : found->second;
        }
        record("openContainer", name, nameAlt, typeName, std::to_string(size) + (fixedSize ? " fixed" : ""));
        return setup_.output || size != -1;
    }
    void closeContainer(const char* name) override { record("closeContainer", name); }

    int openPointer(const char* name, const char* nameAlt, const char* baseTypeName, const char*,
                    const char* classText, const char* classLabel) override
    {
        record("openPointer", name, nameAlt, baseTypeName, text(classText) + " / " + text(classLabel));
        if (setup_.output)
            return -1;
        const auto found = enumIndices.find(text(name));
        return found == enumIndices.end() ? -1 : found->second;
    }
    void closePointer(const char* name, int readerMarker, int writerMarker) override
    {
        record("closePointer", name, nullptr, nullptr, std::to_string(readerMarker) + " " + std::to_string(writerMarker));
    }

    ShareHandle<Archive> openDefaultArchive() override
    {
        record("openDefaultArchive", nullptr);
        return ShareHandle<Archive>(new RecordingArchive(setup_, log_, prefix_ + "default: "));
    }
    void closeDefaultArchive(ShareHandle<Archive>, const char* pointerTypeName, const char* pointerLabel) override
    {
        record("closeDefaultArchive", pointerTypeName, pointerLabel);
    }
    void setTypeKey(const char* key) override { record("setTypeKey", key); }

private:
    RecordingArchive(Setup setup, std::shared_ptr<std::vector<std::string>> log, std::string prefix)
        : setup_(setup), log_(std::move(log)), prefix_(std::move(prefix))
    {
    }

    static std::string text(const char* name) { return name ? name : "null"; }

    void record(const char* operation, const char* name, const char* nameAlt = nullptr, const char* typeName = nullptr,
                const std::string& extra = {})
    {
        std::string line = prefix_ + operation + " " + text(name);
        if (nameAlt || typeName || !extra.empty())
            line += " " + text(nameAlt);
        if (typeName)
            line += " <" + std::string(typeName) + ">";
        if (!extra.empty())
            line += " " + extra;
        log_->push_back(line);
    }

    bool plain(const char* type, std::string& value, const char* name, const char* nameAlt)
    {
        record(type, name, nameAlt, nullptr, setup_.output ? "= " + value : "");
        if (setup_.output)
            return true;
        const auto found = values.find(text(name));
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }

    template <class Number>
    bool number(const char* type, Number& value, const char* name, const char* nameAlt)
    {
        std::string textValue = std::to_string(+value);
        if (!setup_.output)
            textValue.clear();
        if (!plain(type, textValue, name, nameAlt))
            return false;
        if (!setup_.output)
            value = static_cast<Number>(std::stod(textValue));
        return true;
    }

    Setup setup_;
    std::shared_ptr<std::vector<std::string>> log_;
    std::string prefix_;
};

}  // namespace testing_support
