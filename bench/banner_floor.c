/* The floor for start-up time: a plain C program that prints what the drill
   prints when its input is empty, and exits. */
#include <stdio.h>

int main(void) {
    fputs("Quillmont Software -- add/subtract mixed numbers(ez)\n\n"
          "mixdrill.exe -- free Quillmont software\n"
          "Dedicated to Venmora\n\n"
          "What is your name? \n",
          stdout);
    return 0;
}
