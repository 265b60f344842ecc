"""Drawing code of the UI art: every picture of the UI sheets is painted here from shapes."""
