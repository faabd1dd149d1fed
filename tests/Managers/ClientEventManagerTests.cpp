// The match event hub's tests; the hub is built next.
