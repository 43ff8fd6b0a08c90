-- A stock-card row's valuations are found by the single-column index on the row's key (patch 1204); the
-- sales review's and the asset cost plaques' patches made the two-column one again, and a pricing lookup
-- (the company only a filter there) took it as a scan of the whole index while the card was small: each
-- lookup then read the company's whole card as the run filled it, and a fresh company's first pricing run
-- took 30 to 50 times one set-based pass. Their lookups by company and row are served by the same index.
DROP INDEX IF EXISTS Tbl_Clr_CardexObject_Row;
