-- A request line may be paid in parts by several treasury payments: each payment's purpose row keeps what
-- it pays of the line (in the line's currency), and the line keeps what all its payments paid so far,
-- changed by delta under the line's lock (dbo.Trg_Exr_ExchequerPurpose_Paid), never beyond its approved
-- amount. Its remainder is what is still open; Exr.Fun_RecomputeRequestPayments checks the kept figure.
ALTER TABLE Tbl_Exr_ExchequerPurpose ADD COLUMN IF NOT EXISTS PaidAmount numeric(19,4) NOT NULL DEFAULT 0;
ALTER TABLE Tbl_Exr_RequestFromExchequerDetails ADD COLUMN IF NOT EXISTS PaidAmount numeric(19,4) NOT NULL DEFAULT 0;

-- A line is paid once per document, and may be paid by several documents.
DO $$
DECLARE
    v_name text;
BEGIN
    FOR v_name IN
        SELECT c.conname FROM pg_constraint c
         WHERE c.conrelid = 'dbo.tbl_exr_exchequerpurpose'::regclass AND c.contype = 'u'
           AND NOT EXISTS (SELECT 1 FROM unnest(c.conkey) k
                             JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k
                            WHERE a.attname = 'refrecno')
    LOOP
        EXECUTE format('ALTER TABLE Tbl_Exr_ExchequerPurpose DROP CONSTRAINT %I', v_name);
    END LOOP;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_ExchequerPurpose_Line
    ON Tbl_Exr_ExchequerPurpose (Company, RefRecNo, AdvertIndex, AdvertRecNo);
CREATE INDEX IF NOT EXISTS Tbl_Exr_ExchequerPurpose_Advert
    ON Tbl_Exr_ExchequerPurpose (Company, AdvertIndex, AdvertRecNo);

-- Purposes stored before paid their whole line.
UPDATE Tbl_Exr_ExchequerPurpose p SET PaidAmount = coalesce(d.ConfirmedAmount, 0)
  FROM Tbl_Exr_RequestFromExchequerDetails d
 WHERE p.AdvertIndex = 3990 AND d.Company = p.Company AND d.Id = p.AdvertRecNo AND p.PaidAmount = 0;
UPDATE Tbl_Exr_RequestFromExchequerDetails d SET PaidAmount = s.Paid
  FROM (SELECT p.Company, p.AdvertRecNo, sum(p.PaidAmount) AS Paid FROM Tbl_Exr_ExchequerPurpose p
         WHERE p.AdvertIndex = 3990 GROUP BY p.Company, p.AdvertRecNo) s
 WHERE d.Company = s.Company AND d.Id = s.AdvertRecNo;

ALTER TABLE Tbl_Exr_ExchequerPurpose DROP CONSTRAINT IF EXISTS Tbl_Exr_ExchequerPurpose_Amount;
ALTER TABLE Tbl_Exr_ExchequerPurpose ADD CONSTRAINT Tbl_Exr_ExchequerPurpose_Amount
    CHECK (AdvertIndex <> 3990 OR PaidAmount > 0);
ALTER TABLE Tbl_Exr_RequestFromExchequerDetails DROP CONSTRAINT IF EXISTS Tbl_Exr_RequestFromExchequerDetails_Paid;
ALTER TABLE Tbl_Exr_RequestFromExchequerDetails ADD CONSTRAINT Tbl_Exr_RequestFromExchequerDetails_Paid
    CHECK (PaidAmount >= 0 AND PaidAmount <= coalesce(ConfirmedAmount, 0) AND (PaidAmount = 0 OR DIndexStatus = 2));
