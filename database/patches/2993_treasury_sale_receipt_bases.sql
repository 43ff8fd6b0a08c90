-- What the treasury's lines have settled of each customer receipt row of sales (AdvertIndex 3999, in the
-- row's own currency): kept like stock, moved by delta under the kept row's lock for every writer
-- (Exr.Trg_SaleReceiptSettled), never above the row's amount, so that two sessions cannot settle the same
-- unsettled amount twice.
CREATE TABLE IF NOT EXISTS Tbl_Exr_SaleReceiptSettled (
    Company integer NOT NULL,
    RefRecieve integer NOT NULL,
    Settled numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RefRecieve),
    CONSTRAINT Tbl_Exr_SaleReceiptSettled_Amount CHECK (Settled >= 0)
);
INSERT INTO Tbl_Exr_SaleReceiptSettled (Company, RefRecieve, Settled)
SELECT d.Company, d.AdvertRecNo, sum(coalesce(d.Num, 0))
  FROM Tbl_Exr_DetailDocument d
 WHERE d.AdvertIndex = 3999 AND d.AdvertRecNo > 0
 GROUP BY d.Company, d.AdvertRecNo
ON CONFLICT (Company, RefRecieve) DO NOTHING;
GRANT SELECT ON Tbl_Exr_SaleReceiptSettled TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Exr_SaleReceiptSettled', NULL, NULL, NULL, 'Company');
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Exr_SaleReceiptSettled FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Tbl_Exr_SaleReceiptSettled IS
    'What treasury lines settle of each sales receipt row: read-only to users'' roles; moved only by Exr.Trg_SaleReceiptSettled.';
