// The view harness: the host's side of DEProc for one view.
