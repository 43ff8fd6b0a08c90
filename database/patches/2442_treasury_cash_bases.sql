-- A cash receipt's base (a bank withdrawal, 200, or an issued cheque, 203, whose money came into the box;
-- a customer receipt of sales, 3999) is settled by one line of one document at most, whoever writes.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                    WHERE d.AdvertIndex IN (200, 203, 3999) AND d.AdvertRecNo > 0
                    GROUP BY d.Company, d.AdvertIndex, d.AdvertRecNo HAVING count(*) > 1) THEN
        CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_DetailDocument_Base
            ON Tbl_Exr_DetailDocument (Company, AdvertIndex, AdvertRecNo)
         WHERE AdvertIndex IN (200, 203, 3999) AND AdvertRecNo > 0;
    END IF;
END $$;
