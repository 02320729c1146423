#pragma once
// Helpers of the edit tree tests: a tree written as text, one line a node,
// and the expressions of the assertion reports a responder answered.

#include "Util/Serialization/TreeInterface.h"
#include "tests/TestSupport.h"

#include <string>
#include <vector>

namespace testing_support {

// "label <type> kind = value [choices] hidden", children indented by two.
inline void dumpNode(const TreeNode& node, int depth, std::string& out)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.name_;
    if (*node.typeName_)
        out += std::string(" <") + node.typeName_ + ">";
    static const char* const kinds[] = {"struct", "edit", "combo", "check", "container", "pointer"};
    out += std::string(" ") + kinds[node.editType_];
    if (!node.value_.empty())
        out += " = " + node.value_;
    if (!node.comboList_.empty())
        out += " [" + node.comboList_.str() + "]";
    if (node.hidden_)
        out += " hidden";
    out += '\n';
    for (const TreeNode::Handle& child : node.children())
        dumpNode(*child, depth + 1, out);
}

inline std::string dump(const TreeNode& node)
{
    std::string out;
    dumpNode(node, 0, out);
    return out;
}

// The expression of every report answered, in order.
inline std::vector<std::string> reportedExpressions(const RecordingResponder& responder)
{
    std::vector<std::string> expressions;
    for (const platform::MessageBoxRequest& request : responder.requests()) {
        const std::string marker = "Expression : ";
        const std::size_t begin = request.text.find(marker);
        if (begin == std::string::npos)
            continue;
        const std::size_t start = begin + marker.size();
        const std::size_t end = request.text.rfind("\n\n");
        expressions.push_back(request.text.substr(start, end == std::string::npos || end < start ? std::string::npos
                                                                                               : end - start));
    }
    return expressions;
}

}  // namespace testing_support
