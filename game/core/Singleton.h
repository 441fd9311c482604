#pragma once
// The single-instance kinds of the managers. Nothing is created by reading `Instance`: the loading
// scene calls Create() for each manager in a fixed order (the component kinds in a given App's
// scene).
//   Singleton<T>                      plain object, lives until Terminate()
//   StageAllSceneSingleton<T>         component on its own hidden object that survives scene loads
//   StageAllSceneSingletonVisible<T>  the same, not hidden
//   StageSingleton<T>, StageSingletonVisible<T>  component that dies with its scene
// Managers put their set-up in OnInit(); the component kinds own Awake and Start.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class IManagerBase {
public:
    virtual ~IManagerBase() = default;
    virtual void Init() = 0;
    virtual void OnInit() {}
    virtual void OnTerminate() {}
    virtual bool GetHideFlag() const = 0;
    virtual bool DestoryOnLoad() const = 0;
};

// The class's full name with namespace, dot-separated ("Core.Utils.IScheduler"). A class gives
// its own with `static const char* ClassFullName()`; otherwise the C++ name is used.
template <class T>
std::string ManagerTypeName() {
    if constexpr (requires { T::ClassFullName(); }) {
        return T::ClassFullName();
    } else {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string s = (status == 0 && d) ? d : typeid(T).name();
        std::free(d);
        for (size_t p; (p = s.find("::")) != std::string::npos;) s.replace(p, 2, ".");
        return s;
    }
}

template <class T>
class Singleton : public IManagerBase {
public:
    static inline T* Instance = nullptr;

    static T* Create() {
        if (!Instance) {
            Owned().reset(new T());
            Instance = Owned().get();
            Instance->Init();
        }
        return Instance;
    }
    static bool Initialized() { return Instance && Instance->initialized_; }
    static void Terminate() {
        if (Instance && Instance->initialized_) Instance->OnTerminate();
        Instance = nullptr;
        Owned().reset();
    }

    void Init() override {
        if (!initialized_) OnInit();
        initialized_ = true;
    }
    bool GetHideFlag() const override { return false; }
    bool DestoryOnLoad() const override { return false; }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Owned() {
        static std::unique_ptr<T> p;
        return p;
    }
    bool initialized_ = false;
};

template <class T>
class StageAllSceneSingleton : public fx::Component, public IManagerBase {
public:
    static inline T* Instance = nullptr;

    static T* Create(fx::App& app) {
        fx::Scene& scene = app.scene();
        // A component placed in the scene beforehand is adopted; it initialises on its first frame.
        for (size_t i = 0; i < scene.rootCount(); ++i) {
            T* found = scene.root(i)->template getComponentInChildren<T>(true);
            if (found && !found->destroyPending()) {
                found->self_ = found;
                Instance = found;
                return found;
            }
        }
        fx::Node* node = scene.createNode(ManagerTypeName<T>());
        T* made = node->template addComponent<T>();
        made->self_ = made;
        Instance = made;
        if (made->DestoryOnLoad()) node->dontDestroyOnLoad = true;
        made->hiddenInList_ = made->GetHideFlag();
        made->Init();
        return made;
    }
    static bool Initialized() { return Instance && Instance->initialized_; }
    static void Terminate() {
        if (Instance && Instance->initialized_) Instance->OnTerminate();
        if (Instance) Instance->initialized_ = false;
        Instance = nullptr;
    }

    void Init() override {
        if (!initialized_) OnInit();
        initialized_ = true;
    }
    bool GetHideFlag() const override { return true; }
    bool DestoryOnLoad() const override { return true; }
    virtual void OnAppQuit() {}
    void OnApplicationQuit() final { OnAppQuit(); }
    // Whether the object is kept out of the scene list (set from GetHideFlag at creation).
    bool hiddenInList() const { return hiddenInList_; }

    void Awake() final {
        self_ = static_cast<T*>(this);
        if (!Instance) Instance = self_;
    }
    void Start() final {
        if (!Instance) {
            fx::Log::Error(ManagerTypeName<T>() + "not Init, please Check");
            return;
        }
        Instance->Init();
    }
    void OnDestroy() final {
        if (TerminatesWithScene() && initialized_) OnTerminate();
        if (Instance == self_) {
            Instance = nullptr;
        }
        initialized_ = false;
    }
    ~StageAllSceneSingleton() override {
        // A pointer to a destroyed manager must never stay published.
        if (self_ && Instance == self_) Instance = nullptr;
    }

protected:
    virtual bool TerminatesWithScene() const { return false; }

private:
    T* self_ = nullptr;
    bool initialized_ = false;
    bool hiddenInList_ = false;
};

template <class T>
class StageAllSceneSingletonVisible : public StageAllSceneSingleton<T> {
public:
    bool GetHideFlag() const override { return false; }
    bool DestoryOnLoad() const override { return true; }
};

template <class T>
class StageSingleton : public StageAllSceneSingleton<T> {
public:
    bool GetHideFlag() const override { return false; }
    bool DestoryOnLoad() const override { return false; }

protected:
    bool TerminatesWithScene() const override { return true; }
};

template <class T>
class StageSingletonVisible : public StageSingleton<T> {};
