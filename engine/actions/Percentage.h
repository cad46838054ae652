#pragma once
namespace engine { class PercentageTarget { public: virtual ~PercentageTarget() = default; virtual void setPercentage(float percent) = 0; virtual float getPercentage() const = 0; }; }
