#pragma once
// Socket settings shared by the connections of this folder; include only from its .cpp files.

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <openssl/ssl.h>

#include <string>

namespace Engine::Net::detail {

// Small request/reply pairs would otherwise wait for Nagle's algorithm.
inline void SetNoDelay(boost::asio::ip::tcp::socket& socket)
{
    boost::system::error_code ignored;
    socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
}

// Names the server for SNI when `host` is a name; an address gets none. False when OpenSSL
// refuses the name.
inline bool SetServerName(SSL* ssl, const std::string& host)
{
    boost::system::error_code notAnAddress;
    boost::asio::ip::make_address(host, notAnAddress);
    if (!notAnAddress)
        return true;
    // SSL_set_tlsext_host_name is a macro with a C cast; this is its expansion.
    return SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host.c_str())) == 1;
}

} // namespace Engine::Net::detail
