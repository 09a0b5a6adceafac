// Panels tests follow.
