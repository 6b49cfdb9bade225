#pragma once

#include "core/data/connection_string.h"
#include "core/data/engine_connection.h"
#include "core/data/sql_data_server.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorvane::core
{

// The connections no call is using, shared by every thread of the process. A call takes the
// one of its database used last (its pages and prepared statements are the warmest) and puts it
// back when it ends, so a service serving calls on many threads reads through a few warm
// connections instead of one cold connection per thread.
class KeptConnections
{
public:
    std::unique_ptr<EngineConnection> take(const std::string& key)
    {
        const std::lock_guard lock(mutex_);
        for (auto it = idle_.end(); it != idle_.begin();) {
            --it;
            if (it->key == key) {
                std::unique_ptr<EngineConnection> conn = std::move(it->conn);
                idle_.erase(it);
                return conn;
            }
        }
        return nullptr;
    }

    void give(const std::string& key, std::unique_ptr<EngineConnection> conn)
    {
        if (!conn || conn->isBroken())
            return;
        std::unique_ptr<EngineConnection> closing;
        const std::lock_guard lock(mutex_);
        if (idle_.size() >= limit_) {
            closing = std::move(idle_.front().conn);
            idle_.erase(idle_.begin());
        }
        idle_.push_back({key, std::move(conn)});
    }

    void closeAll()
    {
        std::vector<Idle> closing;
        const std::lock_guard lock(mutex_);
        closing.swap(idle_);
    }

    void setLimit(size_t limit)
    {
        const std::lock_guard lock(mutex_);
        limit_ = std::max<size_t>(limit, 1);
    }

    size_t count()
    {
        const std::lock_guard lock(mutex_);
        return idle_.size();
    }

private:
    struct Idle {
        std::string key;
        std::unique_ptr<EngineConnection> conn;
    };
    std::mutex mutex_;
    // Idle connections kept; past this the least recently used is closed.
    size_t limit_ = 8;
    // Least recently used first.
    std::vector<Idle> idle_;
};

// The process's one set of kept connections.
KeptConnections& KeptEngineConnections();

// Opens the engine a connection string names, without preparing its schema.
std::unique_ptr<EngineConnection> OpenEngine(const SqlDataServer::Options& options,
                                             const ConnectionString& cs, EngineError& error);

} // namespace quorvane::core
