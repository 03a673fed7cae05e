// A source for the scratch libraries; they are configured, never built.
