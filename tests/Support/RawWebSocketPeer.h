#pragma once
// A WebSocket peer written by hand over a plain TCP socket, for tests of the server against the
// peers the real client never is: silent ones, ones that never read, ones that send text or send
// frames out of order. It runs on the main NetContext; tests pump the network as usual.
//
// Points of attention:
// - The connect completes at once: the listener's backlog takes it before the server accepts.
// - Nothing is read until StartReading. A peer that never reads lets the server's replies fill its
//   receive buffer (set small with `receiveBuffer`, before the connect, so that happens soon).
// - Like any WebSocket client it must have the upgrade's reply before it sends a frame.
// - Writes are synchronous and small: a test that writes much must pump between writes.
// - Frames it sends are masked with the zero key, as a client's must be masked; frames it
//   receives are parsed as they arrive, pings included (it never answers them).

#include "Engine/Net/NetContext.h"
#include "Protocol/Brisko/Core/Frames.h"
#include "Protocol/Brisko/Core/NameMap.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Testing {

class RawWebSocketPeer {
public:
    enum Opcodes : std::uint8_t { Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };
    struct Frame {
        std::uint8_t Opcode = 0;
        std::vector<std::uint8_t> Payload;
    };

    explicit RawWebSocketPeer(std::uint16_t port, int receiveBuffer = 0)
        : state(std::make_shared<State>(Engine::Net::NetContext::Main().Io()))
    {
        using tcp = boost::asio::ip::tcp;
        state->socket.open(tcp::v4());
        if (receiveBuffer > 0)
            state->socket.set_option(boost::asio::socket_base::receive_buffer_size(receiveBuffer));
        state->socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    }
    ~RawWebSocketPeer()
    {
        boost::system::error_code ignored;
        state->socket.close(ignored);
    }
    RawWebSocketPeer(const RawWebSocketPeer&) = delete;
    RawWebSocketPeer& operator=(const RawWebSocketPeer&) = delete;

    void SendUpgrade()
    {
        Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    }
    // Reads until the server closes the connection, parsing what arrives.
    void StartReading() { ReadMore(state); }
    // Reads the server's reply to the upgrade, and nothing after it. A client must wait for it
    // before its first frame: bytes sent with the request are not kept for the WebSocket.
    void ReadUpgradeReplyOnly()
    {
        state->onlyUpgradeReply = true;
        ReadMore(state);
    }

    [[nodiscard]] bool Upgraded() const { return state->upgraded; }
    // The server closed the TCP connection (or it broke).
    [[nodiscard]] bool Ended() const { return state->ended; }
    [[nodiscard]] const std::vector<Frame>& Frames() const { return state->frames; }
    // The code and reason of the server's close frame, once one has arrived.
    [[nodiscard]] std::optional<std::pair<std::uint16_t, std::string>> CloseFrame() const
    {
        for (const Frame& frame : state->frames)
            if (frame.Opcode == Close && frame.Payload.size() >= 2)
                return std::pair{static_cast<std::uint16_t>(frame.Payload[0] << 8 | frame.Payload[1]),
                                 std::string(frame.Payload.begin() + 2, frame.Payload.end())};
        return std::nullopt;
    }
    // The binary frames of the server, as the protocol's packets (id, then payload).
    [[nodiscard]] std::vector<std::vector<std::uint8_t>> Packets() const
    {
        std::vector<std::vector<std::uint8_t>> packets;
        for (const Frame& frame : state->frames)
            if (frame.Opcode == Binary)
                packets.push_back(frame.Payload);
        return packets;
    }

    void SendFrame(std::uint8_t opcode, std::span<const std::uint8_t> payload)
    {
        std::string bytes;
        bytes.push_back(static_cast<char>(0x80 | opcode));
        if (payload.size() < 126) {
            bytes.push_back(static_cast<char>(0x80 | payload.size()));
        } else {
            bytes.push_back(static_cast<char>(0x80 | 126));
            bytes.push_back(static_cast<char>(payload.size() >> 8));
            bytes.push_back(static_cast<char>(payload.size() & 0xFF));
        }
        bytes.append(4, '\0'); // the zero mask leaves the payload as it is
        bytes.append(payload.begin(), payload.end());
        Write(bytes);
    }
    void SendText(std::string_view text) { SendFrame(Text, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())); }
    void SendBinary(const std::vector<std::uint8_t>& bytes) { SendFrame(Binary, bytes); }

    // Answers the server's close as a WebSocket client does: a close frame, then the end of its
    // sending side, after which the server lets the connection go.
    void AnswerClose()
    {
        SendFrame(Close, std::vector<std::uint8_t>{0x03, 0xE8});
        boost::system::error_code ignored;
        state->socket.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    }

    // Ends the connection with a reset, as a peer that crashes or loses its network does.
    void Reset()
    {
        boost::system::error_code ignored;
        state->socket.set_option(boost::asio::socket_base::linger(true, 0), ignored);
        state->socket.close(ignored);
    }
    // Sends part of an HTTP upgrade and stops there.
    void SendPartOfUpgrade() { Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgr"); }

    // The protocol's frames under this peer's token.
    void Join() { SendEvent(Brisko::Core::EventIdConstants::JoinEventId, "\"\""); }
    void SendMap(const Brisko::Core::NameMap& map)
    {
        SendEvent(Brisko::Core::EventIdConstants::ListenerNameMapEventId, Brisko::Core::EscapeForFrame(map.ToJson()));
    }
    void SendEvent(std::uint8_t id, std::string_view json) { SendBinary(Brisko::Core::BuildClientFrame(Token, id, json)); }

    const Brisko::Core::ConnectionToken Token{7, 7, 7, 7, 7, 7, NextTokenByte()};

private:
    struct State {
        explicit State(boost::asio::io_context& io) : socket(io) {}
        boost::asio::ip::tcp::socket socket;
        std::array<std::uint8_t, 64 * 1024> chunk{};
        std::vector<std::uint8_t> pending; // bytes not yet parsed
        std::vector<Frame> frames;
        bool upgraded = false;
        bool ended = false;
        bool onlyUpgradeReply = false;

        void Parse()
        {
            if (!upgraded) {
                const std::string_view text(reinterpret_cast<const char*>(pending.data()), pending.size());
                const auto end = text.find("\r\n\r\n");
                if (end == std::string_view::npos)
                    return;
                upgraded = text.starts_with("HTTP/1.1 101");
                pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(end + 4));
            }
            // Server frames: never masked, never longer than a 16-bit length here.
            while (pending.size() >= 2) {
                std::size_t length = pending[1] & 0x7F;
                std::size_t header = 2;
                if (length == 126) {
                    if (pending.size() < 4)
                        return;
                    length = static_cast<std::size_t>(pending[2] << 8 | pending[3]);
                    header = 4;
                }
                if (pending.size() < header + length)
                    return;
                frames.push_back(Frame{static_cast<std::uint8_t>(pending[0] & 0x0F),
                                       {pending.begin() + static_cast<std::ptrdiff_t>(header),
                                        pending.begin() + static_cast<std::ptrdiff_t>(header + length)}});
                pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(header + length));
            }
        }
    };

    static std::uint8_t NextTokenByte()
    {
        static std::uint8_t next = 0;
        return ++next;
    }

    static void ReadMore(const std::shared_ptr<State>& state)
    {
        state->socket.async_read_some(boost::asio::buffer(state->chunk), [state](const boost::system::error_code& ec, std::size_t count) {
            if (ec) {
                state->ended = true;
                return;
            }
            state->pending.insert(state->pending.end(), state->chunk.begin(), state->chunk.begin() + static_cast<std::ptrdiff_t>(count));
            state->Parse();
            if (!(state->onlyUpgradeReply && state->upgraded))
                ReadMore(state);
        });
    }

    void Write(std::string_view bytes)
    {
        boost::system::error_code ignored; // a write to a closed connection is the test's to notice
        boost::asio::write(state->socket, boost::asio::buffer(bytes.data(), bytes.size()), ignored);
    }

    std::shared_ptr<State> state;
};

} // namespace Testing
