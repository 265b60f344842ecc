#pragma once
// The typed key-value settings interface the game reads and writes through.
//
// A value set is visible to the getters at once; flush() makes everything set so far
// durable. A getter returns its default when the key is absent or holds another kind
// of value (integer and float read each other).

#include <string>

#include "engine/storage/Result.h"

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool getBoolForKey(const std::string& key, bool defaultValue) const = 0;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    virtual float getFloatForKey(const std::string& key, float defaultValue) const = 0;
    virtual std::string getStringForKey(const std::string& key,
                                        const std::string& defaultValue) const = 0;
    // Whether the key holds anything (of any kind).
    virtual bool hasKey(const std::string& key) const = 0;

    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setFloatForKey(const std::string& key, float value) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;

    virtual Status flush() = 0;
};

}  // namespace engine
