// What a progress action drives: a node that shows a percentage (the progress bar).
#pragma once

namespace engine {

class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual void setPercentage(float) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
