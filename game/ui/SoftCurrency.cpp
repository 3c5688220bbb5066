#include "game/ui/SoftCurrency.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Saturate.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(SoftCurrency, "SoftCurrency", [](auto& f) {
    f.Field("currencyText", &SoftCurrency::currencyText);
    f.Field("withOutline", &SoftCurrency::withOutline);
    f.Field("withoutOutline", &SoftCurrency::withoutOutline);
});

namespace {
const Statics::Registration reset{[] { SoftCurrency::Instance = nullptr; }};
constexpr float CountSeconds = 2.0f;

// Near the limits a float rounds past them (2147483647 reads as 2^31); the label stays inside.
int32_t ToInt32(float v) {
    return static_cast<int32_t>(std::clamp<double>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void SoftCurrency::OnEnable() {
    GameEvents::AddSoftCurrency.Subscribe(this, &SoftCurrency::AddCurrency);
    GameEvents::DecreaseSoftCurrency.Subscribe(this, &SoftCurrency::DecreaseCurrency);
}

void SoftCurrency::OnDisable() {
    GameEvents::AddSoftCurrency.Unsubscribe(this, &SoftCurrency::AddCurrency);
    GameEvents::DecreaseSoftCurrency.Unsubscribe(this, &SoftCurrency::DecreaseCurrency);
}

void SoftCurrency::OnFirstFrame() { Write(GameValues::GetCurrency()); }

void SoftCurrency::Write(int32_t value) {
    if (Text* t = currencyText.Get()) t->text = std::to_string(value);
}

void SoftCurrency::AddCurrency(int32_t amount) {
    RefreshText(amount);  // counts from the balance before the change
    GameValues::AddCurrency(amount);
}

void SoftCurrency::DecreaseCurrency(int32_t currency) {
    // Negating the most negative amount would overflow; such a decrease is clamped.
    RefreshText(currency == INT32_MIN ? INT32_MAX : -currency);
    GameValues::DecreaseCurrency(currency);
}

void SoftCurrency::RefreshText(int32_t amount) {
    if (countSequence) StopTask(countSequence);
    countSequence = StartTask(CurrencyAnimation(GameValues::GetCurrency(), amount, 0, CountSeconds));
}

Task SoftCurrency::CurrencyAnimation(int32_t currentCurrency, int32_t currency, int32_t, float duration) {
    const int32_t target = SaturatingAdd(currentCurrency, currency);
    const float from = static_cast<float>(currentCurrency);
    const float to = static_cast<float>(target);
    float timer = 0.0f;
    while (timer < duration) {
        // The factor is the elapsed seconds, not the share of the duration: the count reaches its
        // target after one second and holds it for the rest.
        const float t = std::clamp(timer, 0.0f, 1.0f);
        const float v = from + (to - from) * t;
        Write(ToInt32(std::nearbyint(v)));  // halves go to the even neighbour
        timer += Time::deltaTime;
        co_await NextFrame();
    }
    // The stored balance, which a refused decrease left as it was.
    Write(GameValues::GetCurrency());
}

void SoftCurrency::EnableCurrencyOutline() {
    if (Text* t = currencyText.Get()) t->font = withOutline;
}

void SoftCurrency::DisableCurrencyOutline() {
    if (Text* t = currencyText.Get()) t->font = withoutOutline;
}

}  // namespace hb::game
