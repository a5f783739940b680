#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "shell/single_instance.h"
#include "support/temp_dir.h"

using vexa::app::SingleInstance;

namespace {

// Runs a second instance's hand-over on another thread while this one
// serves the socket.
bool whileServing(const std::function<bool()>& handOver)
{
    bool delivered = false;
    std::thread second([&] { delivered = handOver(); });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 4000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (delivered)
            break;
    }
    second.join();
    QCoreApplication::processEvents();
    return delivered;
}

bool handOverWhileServing(const QString& socket, const QString& path)
{
    return whileServing([&] { return SingleInstance::handOver(socket, path, 3000); });
}

// A first instance listening on a private socket, noting what it was asked.
struct FirstInstance {
    FirstInstance()
    {
        QObject::connect(&first, &SingleInstance::documentHandedOver, [this](const QString& p) { opened << p; });
        QObject::connect(&first, &SingleInstance::filesHandedOver, [this](const QStringList& p) { added << p; });
        QObject::connect(&first, &SingleInstance::raiseRequested, [this] { ++raised; });
        listening = first.listen();
    }

    vexa::test::TempDir dir;
    const QString socket = dir.file("instance");
    SingleInstance first{socket};
    bool listening = false;
    QStringList opened;
    QStringList added;
    int raised = 0;
};

} // namespace

TEST(SingleInstance, ASecondStartHandsItsDocumentToTheFirst)
{
    FirstInstance f;
    ASSERT_TRUE(f.listening);
    SingleInstance second(f.socket);
    EXPECT_FALSE(second.listen());

    EXPECT_TRUE(handOverWhileServing(f.socket, QStringLiteral("/home/shop/春季新品.pad")));
    EXPECT_TRUE(handOverWhileServing(f.socket, QString()));
    EXPECT_EQ(f.opened, QStringList{QStringLiteral("/home/shop/春季新品.pad")});
    EXPECT_EQ(f.raised, 2);
}

TEST(SingleInstance, AStaleSocketIsTakenOver)
{
    vexa::test::TempDir dir;
    const QString socket = dir.file("instance");
    // A socket file nobody listens on, as a crashed instance leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", QFile::encodeName(socket).constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socket));

    SingleInstance first(socket);
    EXPECT_TRUE(first.listen());
}

TEST(SingleInstance, AnOverlongMessageIsIgnored)
{
    FirstInstance f;
    ASSERT_TRUE(f.listening);
    // Too long to travel: the second instance only asks for the window.
    handOverWhileServing(f.socket, QString(SingleInstance::kMaxMessageBytes, QLatin1Char('a')));
    handOverWhileServing(f.socket, QStringLiteral("/a\nopen /etc/passwd"));
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(SingleInstance, ASecondStartHandsItsPicturesAndMusicToTheFirst)
{
    FirstInstance f;
    ASSERT_TRUE(f.listening);
    const QStringList files{QStringLiteral("/home/shop/春季 新品.jpg"), QStringLiteral("/home/shop/music.mp3")};
    EXPECT_TRUE(whileServing([&] { return SingleInstance::handOverFiles(f.socket, files, 3000); }));
    EXPECT_EQ(f.added, files);
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_EQ(f.raised, 1);

    // More names than one message holds travel in several, in order; a name
    // that cannot travel in a line is left out.
    f.added.clear();
    QStringList many;
    for (int i = 0; i < 600; ++i)
        many << QStringLiteral("/home/shop/photos of the spring collection/picture-%1.jpg").arg(i);
    EXPECT_TRUE(whileServing([&] {
        return SingleInstance::handOverFiles(f.socket, many + QStringList{QStringLiteral("/a\nadd /etc/passwd")}, 3000);
    }));
    EXPECT_EQ(f.added, many);
}
