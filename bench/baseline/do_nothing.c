/* The floor of a native run: a static program that starts and ends. */
int main(void) { return 0; }
