#include "game/core/ICacheUtils.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"

namespace {
fx::Prefs* Store() {
    fx::App* app = fx::App::TryGet();
    if (!app) {
        fx::Log::Error("[ICacheUtils] no application is running; the store is not available");
        return nullptr;
    }
    return &app->prefs();
}
}  // namespace

void ICacheUtils::SetData(const std::string& key, const std::string& text) {
    if (auto* s = Store()) s->SetString(key, text);
}
void ICacheUtils::SetData(const std::string& key, int32_t value) {
    if (auto* s = Store()) s->SetInt(key, value);
}
void ICacheUtils::SetData(const std::string& key, float value) {
    if (auto* s = Store()) s->SetFloat(key, value);
}
std::optional<std::string> ICacheUtils::GetData(const std::string& key) {
    auto* s = Store();
    if (!s || !s->HasKey(key)) return std::nullopt;
    return s->GetString(key, "");
}
int32_t ICacheUtils::GetDataInt(const std::string& key) {
    auto* s = Store();
    return (s && s->HasKey(key)) ? s->GetInt(key, -1) : -1;
}
float ICacheUtils::GetDataFloat(const std::string& key) {
    auto* s = Store();
    return (s && s->HasKey(key)) ? s->GetFloat(key, -1.0f) : -1.0f;
}
bool ICacheUtils::HasKey(const std::string& key) {
    auto* s = Store();
    return s && s->HasKey(key);
}
void ICacheUtils::ClearData(const std::string& key) {
    if (auto* s = Store()) s->DeleteKey(key);
}
