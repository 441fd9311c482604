#pragma once
// What a record needs of the cloud archives: upload, download and delete one archive by name.
// The records own this seam so that data/ never names the platform; the platform's cloud bridge
// implements it and publishes itself in Current while it lives. No bridge: records stay local.
#include <functional>
#include <optional>
#include <string>

class ICloudArchive {
public:
    using SaveCallback = std::function<void(bool ok, const std::string& message)>;
    using LoadCallback = std::function<void(std::optional<std::string> text)>;
    using DeleteCallback = std::function<void(bool ok, const std::string& message)>;

    static inline ICloudArchive* Current = nullptr;

    virtual ~ICloudArchive() = default;
    virtual void SaveToCloud(const std::string& archiveName, const std::string& jsonData, SaveCallback callback = nullptr) = 0;
    // Answers once, on the main thread; no text when the archive is missing or the host gave up.
    virtual void LoadFromCloud(const std::string& archiveName, LoadCallback callback) = 0;
    virtual void DeleteCloudArchive(const std::string& archiveName, DeleteCallback callback) = 0;
};
