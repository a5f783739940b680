#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::puts("usage: vexa-cli COMMAND\n  render");
    return 0;
}
