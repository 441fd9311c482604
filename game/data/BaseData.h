#pragma once
// A record kept persistent under one key of the device store, mirrored to the cloud archive of
// the same name, merged once from the cloud at start-up. A stored text that does not read as a
// record is never overwritten: it is kept under a backup key first. The device store is the one
// of the App the record belongs to, given at construction.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ICacheUtils.h"
#include "game/core/TimeUtils.h"
#include "game/data/ICloudArchive.h"
#include "game/data/RecordJson.h"

template <class T>
class BaseData {
public:
    explicit BaseData(fx::Prefs& store) : store_(store), alive_(std::make_shared<char>(0)) {}
    virtual ~BaseData() = default;
    BaseData(const BaseData&) = delete;
    BaseData& operator=(const BaseData&) = delete;

    virtual std::string ZSaveKey() const = 0;
    virtual void ZSaveKey(const std::string& value) = 0;
    virtual void InitData(bool isNew) {}
    virtual T CreateData() = 0;
    virtual bool ShouldUseCloudData(const T& localData, const T& cloudData, bool localEmpty) { return localEmpty; }

    std::string ArchiveName() const {
        std::string s = ZSaveKey();
        for (char& c : s)
            if (c == ' ') c = '_';
        return s;
    }

    T& GetData() {
        if (data) return *data;
        const std::string key = ZSaveKey();
        const std::optional<std::string> stored = ICacheUtils::GetData(store_, key);
        bool isNew = true;
        if (store_.HasKey(key) && !store_.IsString(key)) {
            // Not a text at all: moved aside with its kind, never replaced by the new record.
            const std::string backup = FreeBackupKey(key, "unreadable");
            store_.RenameKey(key, backup);
            fx::Log::Error("[BaseData] the stored entry " + key + " is not a text; kept it as " + backup + " and started a new record");
        } else if (stored && !stored->empty()) {
            bool partial = false;
            if (std::optional<T> rec = ReadRecord(*stored, "stored", &partial)) {
                data = std::move(rec);
                isNew = false;
                if (partial) KeepPartial(key, *stored);
            } else {
                KeepUnreadable(key, *stored);
            }
        }
        if (isNew) data = CreateData();
        InitData(isNew);
        if (!data) data = CreateData();  // InitData must leave a record
        if (isNew) createdHere_ = *data;
        else createdHere_.reset();
        return *data;
    }

    void SaveData(bool syncToCloud) {
        if (!data) return;
        const std::string text = RecordJson<T>::Write(*data);
        ICacheUtils::SetData(store_, ZSaveKey(), text);
        // Once cleared, nothing of this run goes to the cloud again: the application is ending,
        // and an upload would restore the archive just deleted.
        if (syncToCloud && _cloudSyncDone && !cleared_ && ICloudArchive::Current) ICloudArchive::Current->SaveToCloud(ArchiveName(), text);
    }

    void TrySyncFromCloud(std::function<void()> onComplete) {
        const std::optional<std::string> stored = ICacheUtils::GetData(store_, ZSaveKey());
        const bool localEmpty = !stored || stored->empty();
        GetData();
        ICloudArchive* bridge = ICloudArchive::Current;
        if (!bridge) {
            _cloudSyncDone = true;
            if (onComplete) onComplete();
            return;
        }
        std::weak_ptr<char> alive = alive_;
        bridge->LoadFromCloud(ArchiveName(), [this, alive, localEmpty, onComplete](std::optional<std::string> text) {
            if (alive.expired()) return;
            if (text && !text->empty()) {
                bool partial = false;
                if (std::optional<T> cloud = ReadRecord(*text, "cloud", &partial)) {
                    const T& local = GetData();
                    // A record this start made (and stored) that nothing has changed since holds none
                    // of the player's progress: on a new phone it must not outrank the cloud copy.
                    const bool untouched = createdHere_ && *createdHere_ == local;
                    if (ShouldUseCloudData(local, *cloud, localEmpty || untouched)) {
                        data = std::move(cloud);
                        createdHere_.reset();
                        if (partial) KeepPartial(ZSaveKey(), *text);
                        ICacheUtils::SetData(store_, ZSaveKey(), *text);
                        InitData(false);
                        fx::Log::Info("[BaseData] 使用云端数据: " + ZSaveKey());
                    } else {
                        fx::Log::Info("[BaseData] 保留本地数据: " + ZSaveKey());
                    }
                }
            }
            _cloudSyncDone = true;
            if (onComplete) onComplete();
        });
    }

    void SkipCloudSync() { _cloudSyncDone = true; }

    void ClearAllData(std::function<void(bool)> onComplete) {
        ICacheUtils::ClearData(store_, ZSaveKey());
        data.reset();
        cleared_ = true;
        ICloudArchive* bridge = ICloudArchive::Current;
        if (!bridge) {
            if (onComplete) onComplete(true);
            return;
        }
        std::weak_ptr<char> alive = alive_;
        bridge->DeleteCloudArchive(ArchiveName(), [alive, onComplete](bool ok, const std::string&) {
            fx::Log::Info(std::string("[BaseData] 清空完成 local=true cloud=") + (ok ? "True" : "False"));
            if (onComplete) onComplete(ok);
        });
    }

    bool CloudSyncDone() const { return _cloudSyncDone; }
    bool HasData() const { return data.has_value(); }

protected:
    fx::Prefs& store_;
    std::optional<T> data;
    bool _cloudSyncDone = false;

private:
    // `partial` tells whether some member could not be read as it was (the text holds more than the record).
    std::optional<T> ReadRecord(const std::string& text, const char* source, bool* partial) {
        T rec{};
        std::string error;
        std::vector<std::string> warnings;
        if (!RecordJson<T>::Read(text, rec, error, &warnings)) {
            if (std::string(source) == "cloud")
                fx::Log::Warning("[BaseData] the cloud copy of " + ZSaveKey() + " is not a readable record (" + error + "); treated as no answer");
            else
                lastReadError_ = error;
            return std::nullopt;
        }
        for (const auto& w : warnings) fx::Log::Warning("[BaseData] " + std::string(source) + " " + ZSaveKey() + ": " + w);
        if (partial) *partial = !warnings.empty();
        return rec;
    }

    // The player's only copy is never lost: the unreadable text goes under a backup key first.
    std::string FreeBackupKey(const std::string& key, const char* why) const {
        const auto now = TimeUtils::Now();
        const int64_t secs = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
        const std::string base = key + "." + why + "-" + std::to_string(secs);
        std::string backup = base;
        for (int i = 1; ICacheUtils::HasKey(store_, backup); ++i) backup = base + "-" + std::to_string(i);
        return backup;
    }

    // A record read only in part: the next save would drop what could not be read, so the text
    // as it was goes under a backup key first.
    void KeepPartial(const std::string& key, const std::string& text) {
        const std::string backup = FreeBackupKey(key, "partial");
        ICacheUtils::SetData(store_, backup, text);
        fx::Log::Warning("[BaseData] " + key + " was read only in part; kept the text as it was as " + backup);
    }

    void KeepUnreadable(const std::string& key, const std::string& text) {
        const std::string backup = FreeBackupKey(key, "unreadable");
        ICacheUtils::SetData(store_, backup, text);
        fx::Log::Error("[BaseData] the stored text under " + key + " is not a readable record (" + lastReadError_ + "); kept it as " + backup +
                       " and started a new record");
    }

    std::shared_ptr<char> alive_;
    std::string lastReadError_;
    bool cleared_ = false;
    // The record as this run created it, until it is replaced by a stored or a cloud copy.
    std::optional<T> createdHere_;
};
