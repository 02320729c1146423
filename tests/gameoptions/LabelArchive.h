#pragma once
// An edit-side writer that keeps every call as (operation, key, label, value):
// what the attribute editor would build its tree from.

#include "Util/Serialization/Serialization.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct LabelRecord {
    std::string operation;
    std::string name;
    std::string nameAlt;
    std::string value;
};

class LabelArchive : public Archive {
public:
    LabelArchive() : records_(std::make_shared<std::vector<LabelRecord>>()) {}

    const std::vector<LabelRecord>& records() const { return *records_; }

    bool isOutput() const override { return true; }
    bool isEdit() const override { return true; }
    bool useEnumLabels() const override { return true; }
    bool needDefaultArchive() const override { return true; }

    void openGroup(const char* name, const char* nameAlt) override { record("openGroup", name, nameAlt); }
    void closeGroup() override { record("closeGroup", nullptr, nullptr); }
    bool openBlock(const char* name, const char* nameAlt, const char*) override
    {
        record("openBlock", name, nameAlt);
        return true;
    }
    void closeBlock(const char* name) override { record("closeBlock", name, nullptr); }

    bool processValue(ComboListString& value, const char* name, const char* nameAlt) override
    {
        return record("combo", name, nameAlt, value.value() + " of " + value.comboList());
    }
    bool processValue(PrmString& value, const char* name, const char* nameAlt) override
    {
        return record("string", name, nameAlt, value.value());
    }
    bool processValue(std::string& value, const char* name, const char* nameAlt) override
    {
        return record("string", name, nameAlt, value);
    }
    bool processValue(double& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(float& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(unsigned long& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(unsigned int& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(unsigned short& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(unsigned char& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(long& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(int& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(short& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(signed char& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(char& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(bool& value, const char* name, const char* nameAlt) override
    {
        return record("bool", name, nameAlt, value ? "true" : "false");
    }

    int processEnum(const ComboListString& value, const char* name, const char* nameAlt) override
    {
        record("enum", name, nameAlt, value.value());
        return -1;
    }
    std::vector<int> processBitFlags(const std::vector<int>&, const std::vector<std::string>&,
                                     const std::vector<std::string>&, const char* name, const char* nameAlt) override
    {
        record("flags", name, nameAlt);
        return {};
    }
    bool openContainer(const char* name, const char* nameAlt, const char*, int& size, bool) override
    {
        return record("openContainer", name, nameAlt, std::to_string(size));
    }
    void closeContainer(const char* name) override { record("closeContainer", name, nullptr); }
    int openPointer(const char* name, const char* nameAlt, const char*, const char*, const char*, const char*) override
    {
        record("openPointer", name, nameAlt);
        return -1;
    }
    void closePointer(const char* name, int, int) override { record("closePointer", name, nullptr); }

    ShareHandle<Archive> openDefaultArchive() override
    {
        auto* archive = new LabelArchive(records_, prefix_ + "default ");
        return ShareHandle<Archive>(archive);
    }
    void closeDefaultArchive(ShareHandle<Archive>, const char*, const char*) override {}

private:
    LabelArchive(std::shared_ptr<std::vector<LabelRecord>> records, std::string prefix)
        : records_(std::move(records)), prefix_(std::move(prefix))
    {
    }

    bool record(const char* operation, const char* name, const char* nameAlt, std::string value = {})
    {
        records_->push_back({prefix_ + operation, name ? name : "", nameAlt ? nameAlt : "", std::move(value)});
        return true;
    }
    template <class Number>
    bool number(Number value, const char* name, const char* nameAlt)
    {
        return record("number", name, nameAlt, std::to_string(+value));
    }

    std::shared_ptr<std::vector<LabelRecord>> records_;
    std::string prefix_;
};

}  // namespace testing_support
