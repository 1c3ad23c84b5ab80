// Internet handles: one libcurl multi handle per session, and the close call for every handle.
#include "platform/http/internet_handles.h"

#include <cstdlib>
#include <cstring>

// libcurl must be set up once per process before any handle is made.
static bool curl_ready()
{
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    return init == CURLE_OK;
}

InternetSession *as_session(HINTERNET handle)
{
    if (!handle || handle->kind != HANDLE_SESSION)
        return nullptr;
    return reinterpret_cast<InternetSession *>(handle);
}

InternetPage *as_page(HINTERNET handle)
{
    if (!handle || handle->kind != HANDLE_PAGE)
        return nullptr;
    return reinterpret_cast<InternetPage *>(handle);
}

HINTERNET InternetOpenA(const char *agent, DWORD access_type, const char *proxy,
                        const char *proxy_bypass, DWORD flags)
{
    (void)proxy, (void)proxy_bypass, (void)flags;
    // Only the system's own proxy settings are provided.
    if (access_type != INTERNET_OPEN_TYPE_PRECONFIG || !curl_ready())
        return nullptr;
    InternetSession *session = static_cast<InternetSession *>(calloc(1, sizeof(InternetSession)));
    if (!session)
        return nullptr;
    session->header.kind = HANDLE_SESSION;
    if (agent) {
        session->agent = strdup(agent);
        if (!session->agent) {
            close_session(session);
            return nullptr;
        }
    }
    session->multi = curl_multi_init();
    if (!session->multi) {
        close_session(session);
        return nullptr;
    }
    return &session->header;
}

// Pages still open lose their transfer; they read as failed until closed.
void close_session(InternetSession *session)
{
    while (InternetPage *page = session->open) {
        session->open = page->next_open;
        page->next_open = nullptr;
        stop_transfer(page);
        page->session = nullptr;
    }
    if (session->spare)
        destroy_page(session->spare);
    if (session->multi)
        curl_multi_cleanup(session->multi);
    free(session->agent);
    session->header.kind = HandleKind(0);
    free(session);
}

BOOL InternetCloseHandle(HINTERNET handle)
{
    if (InternetPage *page = as_page(handle)) {
        close_page(page);
        return TRUE;
    }
    if (InternetSession *session = as_session(handle)) {
        close_session(session);
        return TRUE;
    }
    return FALSE;
}
