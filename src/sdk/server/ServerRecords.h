#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonFwd.h"

namespace threefold {

// A reply of the back end. A key that the reply lacks keeps its default here, so silence never reads as success.
template <class T>
struct Response {
    int code = -1;
    std::string msg;
    T data;
    int ts = 0;

    BOOST_DESCRIBE_CLASS(Response, (), (code, msg, data, ts), (), ())
};

struct ServerBackLoginInfo {
    std::string user_id;
    std::string token;
    int user_type = 0;
    int first_login = 0;
};
BOOST_DESCRIBE_STRUCT(ServerBackLoginInfo, (), (user_id, token, user_type, first_login))

struct ServerBackBindInfo {
    std::string user_id;
    std::string token;
    std::vector<std::string> user_ids;
};
BOOST_DESCRIBE_STRUCT(ServerBackBindInfo, (), (user_id, token, user_ids))

struct DataInfo {
    std::string environment;
    int illegal_order = -1;
    std::string illegal_msg;
    // A report's: the user whom the order is verified for. An older back end sends none.
    std::string user_id;
};
BOOST_DESCRIBE_STRUCT(DataInfo, (), (environment, illegal_order, illegal_msg, user_id))

struct SensitiveDataInfo {
    bool has_sensitive = false;
    std::string content;
};
BOOST_DESCRIBE_STRUCT(SensitiveDataInfo, (), (has_sensitive, content))

// For a reply whose data, whatever it is, means nothing.
struct NoData {
    void FromJson(const Json&) {}
};

}  // namespace threefold
