// Placeholder until the checker lands.
namespace zanbel::checker { int placeholder = 0; }
