/*
 * Hands the command line to ExecutaPrograma and returns its exit code.
 */
#include "app/programa.h"

int main(int argc, char** argv) {
    return zuvera::app::ExecutaPrograma(argc, argv);
}
