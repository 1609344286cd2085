/*
 * Signs users in locally, with no server: an anonymous user gets a random id kept in a file, and a
 * credential user gets an id computed from the credential. Requests settle at the call whether
 * they fail, then pass their result through the service queue to the callback. The signed-in user
 * and token live in Impl and are set only by a successful sign-in, so currentUser() and idToken()
 * stay empty until one has been delivered.
 */
#include "engine/services/AuthService.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "services/ServiceQueue.h"

namespace engine {
namespace {
using Json = nlohmann::json;
constexpr const char* kUserFile = "auth_user.json";

std::string randomText(std::size_t length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937_64 random((std::uint64_t(device()) << 32) ^ device());
    std::string out;
    // sizeof counts the closing zero of the literal, so 1 is taken off to leave the 62 characters.
    for (std::size_t i = 0; i < length; ++i)
        out += alphabet[random() % (sizeof alphabet - 1)];
    return out;
}

// The same credential is always the same user, without keeping the credential anywhere.
std::string idFromCredential(const std::string& credential) {
    // The start value and multiplier decide the ids; changing either would turn known credentials
    // into different users.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : credential)
        hash = (hash ^ c) * 1099511628211ull;
    static const char hex[] = "0123456789abcdef";
    std::string id = "c";
    // Writes 16 digits, lowest four bits first: a hash ending in 1f gives an id starting "cf1".
    // The id is 17 characters long with its prefix.
    for (int i = 0; i < 16; ++i)
        id += hex[(hash >> (i * 4)) & 15];
    return id;
}

} // namespace

struct LocalAuthService::Impl {
    Impl(std::filesystem::path dir, ServiceBehaviour behaviour) : dataDir(std::move(dir)), queue(behaviour) {}

    std::filesystem::path dataDir;
    detail::ServiceQueue queue;
    std::optional<AuthUser> user;
    std::string token;

    // Returns the stored id, or makes one when there is no file. An existing file without a usable
    // id is never replaced, as that would silently swap the user for a new one.
    std::optional<std::string> anonymousId() const {
        std::filesystem::path file = dataDir / kUserFile;
        std::string error;
        if (std::filesystem::exists(file)) {
            auto text = readWholeFile(file, 4096, &error);
            // With exceptions off, bad JSON gives a discarded value, which is not an object and so
            // ends in the warning below.
            Json doc = text ? Json::parse(*text, nullptr, false) : Json();
            auto id = doc.is_object() ? doc.find("userId") : doc.end();
            if (doc.is_object() && id != doc.end() && id->is_string() && !id->get<std::string>().empty())
                return id->get<std::string>();
            Log::warning("[Auth] " + file.string() + " holds no user; it is left as it is and sign-in fails");
            return std::nullopt;
        }
        std::string id = randomText(28);
        // The id is handed out only once it is on disk, so the next run finds the same user.
        if (!writeFileAtomically(file, Json{{"userId", id}}.dump(), &error)) {
            Log::warning("[Auth] cannot keep the user: " + error);
            return std::nullopt;
        }
        return id;
    }

    // A missing id reports Faulted and leaves an earlier user and token as they were. Success
    // replaces both, with a new token even for the same user.
    void signIn(std::optional<std::string> id, bool anonymous, const SignInCallback& callback) {
        if (!id) {
            if (callback) callback(AuthTaskStatus::Faulted, nullptr);
            return;
        }
        user = AuthUser{*id, std::string(), anonymous};
        token = randomText(40);
        // The pointer refers to the stored user, which a later sign-in overwrites; a callback that
        // needs it longer must copy it.
        if (callback) callback(AuthTaskStatus::Completed, &*user);
    }
};

const char* statusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "Unknown";
}

const char* statusName(AuthTaskStatus status) {
    switch (status) {
    case AuthTaskStatus::Completed:
        return "Completed";
    case AuthTaskStatus::Canceled:
        return "Canceled";
    case AuthTaskStatus::Faulted:
        return "Faulted";
    }
    return "Unknown";
}

LocalAuthService::LocalAuthService(std::filesystem::path dataDir, ServiceBehaviour behaviour)
    : _impl(std::make_unique<Impl>(std::move(dataDir), behaviour)) {}

// Defined here because destroying the unique_ptr needs the full Impl type.
LocalAuthService::~LocalAuthService() = default;

void LocalAuthService::checkDependencies(DependencyCallback callback) {
    bool fails = _impl->queue.failsNow();
    _impl->queue.deliver([fails, callback = std::move(callback)] {
        if (callback) callback(fails ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
    });
}

void LocalAuthService::signInAnonymously(SignInCallback callback) {
    bool fails = _impl->queue.failsNow();
    // The task keeps a plain pointer, so it must not run after the service is destroyed.
    Impl* impl = _impl.get();
    _impl->queue.deliver([impl, fails, callback = std::move(callback)] {
        if (fails) {
            if (callback) callback(AuthTaskStatus::Faulted, nullptr);
            return;
        }
        impl->signIn(impl->anonymousId(), true, callback);
    });
}

void LocalAuthService::signInWithCredential(const std::string& credential, SignInCallback callback) {
    // failsNow() stands first so that the queue is asked even when the credential is empty.
    bool fails = _impl->queue.failsNow() || credential.empty();
    Impl* impl = _impl.get();
    std::string id = idFromCredential(credential);
    _impl->queue.deliver([impl, fails, id, callback = std::move(callback)] {
        if (fails) {
            if (callback) callback(AuthTaskStatus::Faulted, nullptr);
            return;
        }
        impl->signIn(id, false, callback);
    });
}

const AuthUser* LocalAuthService::currentUser() const {
    return _impl->user ? &*_impl->user : nullptr;
}

std::string LocalAuthService::idToken() const {
    return _impl->user ? _impl->token : std::string();
}

std::string maskedForLog(std::string_view identifier) {
    if (identifier.empty()) return "(none)";
    // Shows at most 4 characters and never more than half: "abc" gives "a***", and a single
    // character gives "***".
    std::size_t shown = identifier.size() > 8 ? 4 : identifier.size() / 2;
    return std::string(identifier.substr(0, shown)) + "***";
}

} // namespace engine
