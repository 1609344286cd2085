#pragma once
// An object that names itself in log messages ("[Table][Monster]").
#include <string>

class ILoggable {
  public:
    virtual ~ILoggable() = default;
    virtual std::string LogPrefix() const = 0;
};
