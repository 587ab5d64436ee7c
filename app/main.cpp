/*
 * Constructs the application from the command line and exits with what InitInstance returns.
 */
#include "app/GridlarkApp.h"

int main(int argc, char** argv)
{
    CGridlarkApp app(argc, argv);
    return app.InitInstance();
}
