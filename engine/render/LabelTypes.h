#pragma once
// What every text label shares: alignment inside its box and a settable string.

#include <string>
#include <string_view>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A node that shows a string (LabelTTF, LabelBMFont); menu items use it to relabel.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(std::string_view text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace engine
