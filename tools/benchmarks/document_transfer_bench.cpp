// A document version of 50 MB of random bytes sent and received through a real FTP server on
// 127.0.0.1, in the document store's 1024-byte blocks with a progress call each, against bare
// libcurl moving the same file in its own buffers; the copy must come back byte for byte, and
// the peak resident memory may rise by 16 MB at most.
#include "core/net/ftp_transfer.h"
#include "core/testing/ftp_test_server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <vector>

using namespace quorvane;
using quorvane::testing::FtpTestServer;

namespace
{

constexpr qint64 kBytes = 50LL * 1024 * 1024;
constexpr int kRounds = 5;

long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly))
        h.addData(&f);
    return h.result();
}

double ms(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
        .count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

size_t bareRead(char* buffer, size_t size, size_t count, void* file)
{
    return std::fread(buffer, 1, size * count, static_cast<FILE*>(file));
}

size_t bareWrite(char* data, size_t size, size_t count, void* file)
{
    return std::fwrite(data, 1, size * count, static_cast<FILE*>(file));
}

// libcurl alone: the same account and options a plain client would use.
bool bareTransfer(const core::FtpEndpoint& e, const QString& remote, const QString& local,
                  bool upload)
{
    CURL* h = curl_easy_init();
    const QByteArray url = core::FtpUrl(e, remote);
    const QByteArray user = e.user.toUtf8();
    const QByteArray password = e.password.toUtf8();
    FILE* file = std::fopen(local.toLocal8Bit().constData(), upload ? "rb" : "wb");
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    if (upload) {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_READFUNCTION, &bareRead);
        curl_easy_setopt(h, CURLOPT_READDATA, file);
    } else {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &bareWrite);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, file);
    }
    const CURLcode code = curl_easy_perform(h);
    curl_easy_cleanup(h);
    std::fclose(file);
    return code == CURLE_OK;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    FtpTestServer server;
    if (!server.start())
        qFatal("the FTP test server did not start");
    server.folder(QStringLiteral("DocumentsA"));
    QTemporaryDir local;
    const QString source = local.path() + QStringLiteral("/source.zip");
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("no source file");
        std::vector<quint32> block(64 * 1024 / 4);
        for (qint64 written = 0; written < kBytes; written += 64 * 1024) {
            QRandomGenerator::global()->fillRange(block.data(), block.size());
            f.write(reinterpret_cast<const char*>(block.data()), 64 * 1024);
        }
    }
    const QByteArray sourceDigest = digest(source);
    const core::FtpEndpoint e{QStringLiteral("127.0.0.1"), server.port(),
                              QString::fromLatin1(FtpTestServer::kUser),
                              QString::fromLatin1(FtpTestServer::kPassword)};
    const QString remote = QStringLiteral("DocumentsA/version.zip");
    const QString back = local.path() + QStringLiteral("/back.zip");

    std::vector<double> oursUp, oursDown, bareUp, bareDown;
    bool exact = true;
    const long peakBefore = peakResidentKb();
    for (int round = 0; round < kRounds; ++round) {
        auto t = std::chrono::steady_clock::now();
        QFile in(source);
        in.open(QIODevice::ReadOnly);
        qint64 calls = 0;
        const core::FtpResult up =
            core::FtpUpload(e, remote, in, core::FtpLimits{}, [&](qint64) { ++calls; });
        oursUp.push_back(ms(t));
        in.close();
        t = std::chrono::steady_clock::now();
        QFile out(back);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const core::FtpResult down =
            core::FtpDownload(e, remote, out, kBytes, core::FtpLimits{}, [&](qint64) { ++calls; });
        out.close();
        oursDown.push_back(ms(t));
        exact = exact && up.ok() && down.ok() && digest(back) == sourceDigest;

        t = std::chrono::steady_clock::now();
        exact = bareTransfer(e, remote, source, true) && exact;
        bareUp.push_back(ms(t));
        t = std::chrono::steady_clock::now();
        exact = bareTransfer(e, remote, back, false) && exact;
        bareDown.push_back(ms(t));
        exact = exact && digest(back) == sourceDigest;
    }
    const long rise = peakResidentKb() - peakBefore;
    const double upRatio = median(oursUp) / median(bareUp);
    const double downRatio = median(oursDown) / median(bareDown);
    std::printf("upload   50 MB: %.0f ms (bare libcurl %.0f ms, ratio %.2f)\n", median(oursUp),
                median(bareUp), upRatio);
    std::printf("download 50 MB: %.0f ms (bare libcurl %.0f ms, ratio %.2f)\n", median(oursDown),
                median(bareDown), downRatio);
    std::printf("byte-exact: %s; peak resident memory rose by %ld kB\n", exact ? "yes" : "NO",
                rise);
    const bool met = exact && median(oursUp) < 5000 && median(oursDown) < 5000 && upRatio <= 1.3 &&
                     downRatio <= 1.3 && rise <= 16 * 1024;
    std::printf("targets (under 5 s, at most 1.3x, +16 MB): %s\n", met ? "met" : "NOT MET");
    return 0;
}
