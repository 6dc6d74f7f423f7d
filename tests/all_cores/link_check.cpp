// The program of the link check (CMakeLists.txt): linking it is the check. It does nothing
// itself; that it starts and ends shows that every library's static objects can be made and
// freed side by side.
int main()
{
    return 0;
}
