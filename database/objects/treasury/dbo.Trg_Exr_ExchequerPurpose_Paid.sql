-- What a payment pays of a request line moves the line's kept paid amount by the difference, under the
-- line's row lock, whoever writes the purpose (the document's save, its delete's cascade); the line's
-- paying document and way of payment follow its latest payment still standing. The line's check keeps the
-- paid amount within the approved one, so no line is paid beyond it.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_ExchequerPurpose_Paid()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT x.Company, x.AdvertRecNo, sum(x.Amount) AS Amount
          FROM (SELECT OLD.Company, OLD.AdvertRecNo, -OLD.PaidAmount AS Amount
                 WHERE TG_OP <> 'INSERT' AND OLD.AdvertIndex = 3990
                UNION ALL
                SELECT NEW.Company, NEW.AdvertRecNo, NEW.PaidAmount
                 WHERE TG_OP <> 'DELETE' AND NEW.AdvertIndex = 3990) x
         GROUP BY x.Company, x.AdvertRecNo
    LOOP
        UPDATE Tbl_Exr_RequestFromExchequerDetails d
           SET PaidAmount = d.PaidAmount + r.Amount,
               (ExchequerAdvertRecNo, RequestKindIndex) =
                   (SELECT p.RefRecNo, CASE h.IndexDocument WHEN 202 THEN 1 WHEN 200 THEN 2 WHEN 203 THEN 3
                                                            ELSE 4 END
                      FROM Tbl_Exr_ExchequerPurpose p
                      JOIN LATERAL (SELECT * FROM Tbl_Exr_HeadDocument h WHERE h.RecNo = p.RefRecNo OFFSET 0) h
                          ON h.Company = p.Company
                     WHERE p.Company = r.Company AND p.AdvertIndex = 3990 AND p.AdvertRecNo = r.AdvertRecNo
                     ORDER BY h.DocumentDate DESC, p.Id DESC LIMIT 1)
         WHERE d.Company = r.Company AND d.Id = r.AdvertRecNo;
    END LOOP;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_ExchequerPurpose_Paid
    AFTER INSERT OR UPDATE OR DELETE ON Tbl_Exr_ExchequerPurpose
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_ExchequerPurpose_Paid();

COMMENT ON FUNCTION dbo.Trg_Exr_ExchequerPurpose_Paid IS
    'Moves a request line''s kept paid amount by what a payment''s purpose changes. Trigger function of Trg_Exr_ExchequerPurpose_Paid.';
COMMENT ON TRIGGER Trg_Exr_ExchequerPurpose_Paid ON Tbl_Exr_ExchequerPurpose IS
    'A request line''s paid amount and paying document follow its payments.';
