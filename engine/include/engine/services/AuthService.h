#pragma once
// The authentication service: anonymous sign-in and sign-in with a credential from the game
// services. Completion handlers run on the main thread. The id token is a secret: it is only
// handed to whoever asks for it and is never logged or stored.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/ServiceBehaviour.h"

namespace engine {

enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};

enum class AuthTaskStatus : std::int32_t { Completed = 0, Canceled = 1, Faulted = 2 };

const char* statusName(DependencyStatus status);
const char* statusName(AuthTaskStatus status);

struct AuthUser {
    std::string userId;
    std::string email; // empty for an anonymous user
    bool isAnonymous = true;
};

class AuthService {
  public:
    using DependencyCallback = std::function<void(DependencyStatus)>;
    using SignInCallback = std::function<void(AuthTaskStatus, const AuthUser*)>;

    virtual ~AuthService() = default;
    virtual void checkDependencies(DependencyCallback callback) = 0;
    virtual void signInAnonymously(SignInCallback callback) = 0;
    virtual void signInWithCredential(const std::string& credential, SignInCallback callback) = 0;
    virtual const AuthUser* currentUser() const = 0;
    // The signed-in user's token for a server; empty while signed out. Never log it.
    virtual std::string idToken() const = 0;
};

// On this machine: the anonymous user's random id is kept in "<dataDir>/auth_user.json", so
// the same data folder is the same user on every launch.
class LocalAuthService : public AuthService {
  public:
    LocalAuthService(std::filesystem::path dataDir, ServiceBehaviour behaviour);
    ~LocalAuthService() override;

    void checkDependencies(DependencyCallback callback) override;
    void signInAnonymously(SignInCallback callback) override;
    void signInWithCredential(const std::string& credential, SignInCallback callback) override;
    const AuthUser* currentUser() const override;
    std::string idToken() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// An identifier or address as a log may show it: its first four characters, the rest hidden.
std::string maskedForLog(std::string_view identifier);

} // namespace engine
