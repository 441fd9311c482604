// flyout-sounds: synthesises the melody notes, the sound effects and the background loop, and
// encodes them to MP3 with lame.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Synth.h"

// Parses one command and runs it: listing a table's notes, writing one sound as WAV, or building
// the MP3 set. A build turns the table text into note names, adds the effect names, and lets a
// pool of threads synthesise each sound, write it as WAV and hand that to a lame child process.
// The threads share the job list, an atomic index into it, and a failure flag with the first error
// message. Exit codes are 0 for success, 1 for a failed run and 2 for a bad command line.
extern char** environ;

namespace {

const char* kUsage =
    "usage: flyout-sounds <command> ...\n"
    "  build --table MusicCfg.json --out ASSETDIR [--work DIR] [--lame PATH] [--jobs N]\n"
    "        write ASSETDIR/Notes/<note>.mp3 for every note of the table and ASSETDIR/SFX/<effect>.mp3\n"
    "  wav NAME OUT.wav\n"
    "        one sound as WAV: a note name (C4, Fs4, Bb3) or an effect (Click Bgm Wrong Victory Failed Gold Boom)\n"
    "  notes --table MusicCfg.json\n"
    "        print the note names the table uses\n";

// Returns the exit code, so that callers can write "return Usage(...)". An empty reason prints the
// usage text alone.
int Usage(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "flyout-sounds: %s\n", why.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

// False means that the file could not be opened. An empty file gives true and an empty string, so
// complaints about the content are left to the table parser.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Runs lame without a shell; fixed settings so that the same samples give the same file.
// 40 kbps mono, which lame samples at 24 kHz: the notes and effects hold nothing above 10 kHz
// that a phone speaker would play (the notes nothing above 4 kHz), and the sounds are 38% smaller
// than at 64 kbps. The notes, pure tones, go at 32 kbps at the same 24 kHz (so that they start
// as early as before): a fifth smaller again.
bool Encode(const std::string& lame, const std::string& wav, const std::string& mp3, bool note, std::string& err) {
    std::vector<std::string> args = {lame, "--quiet", "-m", "m", "-b", note ? "32" : "40", "--noreplaygain"};
    if (note) args.insert(args.end(), {"--resample", "24"});
    args.insert(args.end(), {wav, mp3});
    // The pointers lead into the strings of args, so args must be complete before this loop: a
    // later insert could move the strings and leave argv dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno. A name
    // without a slash is looked up in PATH, which lets the default "lame" work.
    int rc = posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        err = "cannot start " + lame + " (" + std::string(std::strerror(rc)) + ")";
        return false;
    }
    int status = 0;
    // Waiting here reaps the child and keeps at most one lame running per worker thread. Death by
    // a signal counts as failure, just like a non-zero exit code.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err = lame + " failed on " + wav;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("");
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string cmd = args[0], table, out, work, lame = "lame";
    unsigned jobs = 0;
    std::vector<std::string> pos;
    for (size_t i = 1; i < args.size(); ++i) {
        // Takes the next argument as the option's value and moves i past it. With "build --table T
        // --jobs 4", i goes from 1 to 2 here, and the loop then continues at 3 with "--jobs".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        const std::string& a = args[i];
        if (a == "--table") {
            if (!value(table)) return Usage("--table needs a file");
        } else if (a == "--out") {
            if (!value(out)) return Usage("--out needs a folder");
        } else if (a == "--work") {
            if (!value(work)) return Usage("--work needs a folder");
        } else if (a == "--lame") {
            if (!value(lame)) return Usage("--lame needs a path");
        } else if (a == "--jobs") {
            std::string v;
            if (!value(v)) return Usage("--jobs needs a number");
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (*end || n < 0 || n > 64) return Usage("--jobs needs a number from 0 to 64");
            jobs = static_cast<unsigned>(n);
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option " + a);
        } else {
            pos.push_back(a);
        }
    }

    if (cmd == "wav") {
        if (pos.size() != 2) return Usage("wav needs NAME and OUT.wav");
        std::optional<sound::Samples> s;
        // Note names are tried first, so an effect whose name also parsed as a note could not be
        // reached here.
        if (auto midi = sound::ParseNoteName(pos[0])) s = sound::Note(*midi);
        else s = sound::Effect(pos[0]);
        if (!s) return Usage("unknown sound " + pos[0]);
        if (!sound::WriteWav(pos[1], *s)) {
            std::fprintf(stderr, "flyout-sounds: cannot write %s\n", pos[1].c_str());
            return 1;
        }
        return 0;
    }
    if (cmd != "build" && cmd != "notes") return Usage("unknown command " + cmd);
    if (table.empty()) return Usage(cmd + " needs --table");
    std::string text, err;
    if (!ReadFile(table, text)) {
        std::fprintf(stderr, "flyout-sounds: cannot read %s\n", table.c_str());
        return 1;
    }
    auto notes = sound::NotesOfTable(text, &err);
    if (!notes) {
        std::fprintf(stderr, "flyout-sounds: %s: %s\n", table.c_str(), err.c_str());
        return 1;
    }
    if (cmd == "notes") {
        for (const auto& n : *notes) std::printf("%s\n", n.c_str());
        return 0;
    }
    if (out.empty()) return Usage("build needs --out");
    if (work.empty()) work = (fs::path(out) / ".wav").string();
    std::error_code ec;
    for (const char* sub : {"Notes", "SFX"}) fs::create_directories(fs::path(out) / sub, ec);
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "flyout-sounds: cannot create folders: %s\n", ec.message().c_str());
        return 1;
    }

    // midi also tells the kinds apart: 0 or more is a note, -1 an effect. The group is both the
    // output subfolder and the prefix of the WAV name.
    struct Job {
        std::string name, group;
        int midi = -1;
    };
    std::vector<Job> todo;
    // The result is dereferenced unchecked, so every name NotesOfTable returns must be one that
    // ParseNoteName accepts.
    for (const auto& n : *notes) todo.push_back({n, "Notes", *sound::ParseNoteName(n)});
    for (const auto& e : sound::EffectNames()) todo.push_back({e, "SFX", -1});
    // 0, the default, means one thread per hardware thread. hardware_concurrency may itself return
    // 0 when it can't tell, hence the minimum of 1.
    if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex m;
    std::string firstError;
    auto worker = [&] {
        for (size_t i; (i = next++) < todo.size() && !failed;) {
            const Job& j = todo[i];
            sound::Samples s = j.midi >= 0 ? sound::Note(j.midi) : *sound::Effect(j.name);
            // All WAVs share one folder; the group prefix keeps a note and an effect of the same
            // name apart.
            std::string wav = (fs::path(work) / (j.group + "_" + j.name + ".wav")).string();
            std::string mp3 = (fs::path(out) / j.group / (j.name + ".mp3")).string();
            std::string e;
            if (!sound::WriteWav(wav, s)) e = "cannot write " + wav;
            else Encode(lame, wav, mp3, j.midi >= 0, e);
            // Encode fills e on each of its failure paths, so an empty e means success and its
            // return value isn't needed.
            if (!e.empty()) {
                std::lock_guard<std::mutex> lock(m);
                if (firstError.empty()) firstError = e;
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // No more threads than jobs: with 8 allowed and 3 sounds, 3 start.
    for (unsigned t = 0; t < std::min<unsigned>(jobs, static_cast<unsigned>(todo.size())); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // firstError is read without the lock, which is only valid after the joins above.
    if (failed) {
        std::fprintf(stderr, "flyout-sounds: %s\n", firstError.c_str());
        return 1;
    }
    return 0;
}
