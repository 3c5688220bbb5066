#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace hb {
class Font;
class Text;
}  // namespace hb

namespace hb::game {

// The on-screen balance, and the one place where currency changes announced on the bus reach the
// stored balance. The label counts from the old balance to the new one.
class SoftCurrency : public Component {
public:
    const char* TypeName() const override { return "SoftCurrency"; }

    static inline Ref<SoftCurrency> Instance;
    Ref<Text> currencyText;
    const Font* withOutline = nullptr;
    const Font* withoutOutline = nullptr;
    TaskHandle countSequence;

    void AddCurrency(int32_t amount);
    void DecreaseCurrency(int32_t currency);
    void RefreshText(int32_t amount);
    Task CurrencyAnimation(int32_t currentCurrency, int32_t currency, int32_t iteration, float duration);
    void EnableCurrencyOutline();
    void DisableCurrencyOutline();

    void OnCreate() override { Instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    void Write(int32_t value);
};

}  // namespace hb::game
