#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "shell/single_instance.h"
#include "support/temp_dir.h"

using vexa::app::SingleInstance;

namespace {

// Runs the hand-over on another thread while this one serves the socket.
bool handOverWhileServing(const QString& socket, const QString& path)
{
    bool delivered = false;
    std::thread second([&] { delivered = SingleInstance::handOver(socket, path, 3000); });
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

} // namespace

TEST(SingleInstance, ASecondStartHandsItsDocumentToTheFirst)
{
    vexa::test::TempDir dir;
    const QString socket = dir.file("instance");
    SingleInstance first(socket);
    ASSERT_TRUE(first.listen());
    SingleInstance second(socket);
    EXPECT_FALSE(second.listen());

    QStringList opened;
    int raised = 0;
    QObject::connect(&first, &SingleInstance::documentHandedOver, [&](const QString& p) { opened << p; });
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });

    EXPECT_TRUE(handOverWhileServing(socket, QStringLiteral("/home/shop/春季新品.pad")));
    EXPECT_TRUE(handOverWhileServing(socket, QString()));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/home/shop/春季新品.pad")});
    EXPECT_EQ(raised, 2);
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
    vexa::test::TempDir dir;
    const QString socket = dir.file("instance");
    SingleInstance first(socket);
    ASSERT_TRUE(first.listen());
    QStringList opened;
    QObject::connect(&first, &SingleInstance::documentHandedOver, [&](const QString& p) { opened << p; });
    // Too long to travel: the second instance only asks for the window.
    handOverWhileServing(socket, QString(SingleInstance::kMaxMessageBytes, QLatin1Char('a')));
    handOverWhileServing(socket, QStringLiteral("/a\nopen /etc/passwd"));
    EXPECT_TRUE(opened.isEmpty());
}
