/*
 * Defines one global integer, starting at 0, in this namespace.
 */
namespace game {
int dummy_anchor = 0;
}
