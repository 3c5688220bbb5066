#include "engine/platform/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace hb {

namespace {
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebPlatform*>(user)->OnVisibility(event->hidden != 0);
    return EM_FALSE;
}
}  // namespace

WebPlatform::WebPlatform() = default;

WebPlatform::~WebPlatform() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

bool WebPlatform::Open(std::string& error) {
    SdlPlatform::Options options;
    options.gles = true;  // WebGL 2
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    options.width = cssWidth > 1.0 ? static_cast<int>(cssWidth) : options.width;
    options.height = cssHeight > 1.0 ? static_cast<int>(cssHeight) : options.height;
    if (!sdl_.Open(options, error)) return false;
    // After SDL's own window set-up, which listens for the same event (for window events no one reads).
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &VisibilityChanged);
    EmscriptenVisibilityChangeEvent state{};
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = state.hidden != 0;
    return true;
}

void WebPlatform::PumpEvents(PlatformEvents& sink) {
    sink_ = &sink;
    sdl_.PumpEvents(sink);
}

void WebPlatform::Present() {
    // The browser shows the canvas when the frame callback returns: there is nothing to swap.
    if (afterSave) afterSave();
}

void WebPlatform::OnVisibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    Log::Info(hidden ? "page hidden: paused" : "page shown: resumed");
    EM_ASM({ (Module.hbState = Module.hbState || {}).paused = !!$0; }, hidden);
    if (!sink_) return;  // before the first frame there is nothing to pause
    sink_->OnPauseChanged(hidden);
    if (hidden && afterSave) afterSave();
}

}  // namespace hb
