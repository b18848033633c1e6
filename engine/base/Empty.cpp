// Keeps otherwise empty libraries linkable while their first sources land.
