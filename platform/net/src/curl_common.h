#pragma once
// What the download routine and the ftp session share of the transfer library: its start-up,
// the handle's lifetime, and how a login, secured transport and data connections are set.
#include "platform/transfer.h"

#include <QString>
#include <curl/curl.h>

namespace platform::curlsupport
{

void initialiseOnce();

class EasyHandle
{
public:
    EasyHandle() : m_handle(curl_easy_init()) {}
    ~EasyHandle() { reset(); }
    EasyHandle(const EasyHandle &) = delete;
    EasyHandle &operator=(const EasyHandle &) = delete;
    CURL *get() const { return m_handle; }
    // Drops the handle and with it any connection it keeps.
    void reset()
    {
        if (m_handle)
            curl_easy_cleanup(m_handle);
        m_handle = nullptr;
    }
    void renew()
    {
        reset();
        m_handle = curl_easy_init();
    }

private:
    CURL *m_handle;
};

// Login, account, secured transport, trusted certificates and the ftp data mode of options;
// activePorts is the local port range of an active data connection ("" for any).
void applyConnection(CURL *handle, const TransferOptions &options,
                     const QString &activePorts = QString());

// The library's own words for a failure: its error buffer when filled, else the code's text.
QString failureText(CURLcode code, const char *errorBuffer);

} // namespace platform::curlsupport
