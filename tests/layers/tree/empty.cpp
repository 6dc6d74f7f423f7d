// Nothing: the layer rule looks at links only.
