-- Pairs the open items of the user's work area automatically, in one statement: a book receipt meets a
-- bank deposit and a book payment a bank withdrawal of exactly the same amount (and, with p_bynumber, the
-- same number); among equal items the k-th book item in list order meets the k-th bank line. Each pair
-- takes the next pairing number. Returns the number of pairs made.
CREATE OR REPLACE FUNCTION Exr.SP_BankVarianceAuto(p_company integer, p_bynumber boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_VarianceWorker(p_company);
    v_next integer;
    v_pairs integer;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Exr.Tbl_VarianceWorkItem t
                    WHERE t.Company = p_company AND t.UserID = v_user AND t.AdvertRow = 0) THEN
        RAISE EXCEPTION 'هیچ رکوردی در اقلام بانک وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Exr.Tbl_VarianceWorkItem t
                    WHERE t.Company = p_company AND t.UserID = v_user AND t.AdvertRow = 1) THEN
        RAISE EXCEPTION 'هیچ رکوردی در اقلام دفتر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT coalesce(max(t.Relation), 0) INTO v_next FROM Exr.Tbl_VarianceWorkItem t
     WHERE t.Company = p_company AND t.UserID = v_user;
    WITH bank AS (
        SELECT t.AutoNumber, t.RDebtor AS Outs, t.RCreditor AS Ins,
               CASE WHEN p_bynumber THEN coalesce(t.Serial, '') ELSE '' END AS Number,
               row_number() OVER (PARTITION BY t.RDebtor, t.RCreditor,
                                  CASE WHEN p_bynumber THEN coalesce(t.Serial, '') ELSE '' END
                                  ORDER BY t.AutoNumber) AS k
          FROM Exr.Tbl_VarianceWorkItem t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.AdvertRow = 0 AND t.Relation = 0),
    book AS (
        SELECT t.AutoNumber, t.RCreditor AS Outs, t.RDebtor AS Ins,
               CASE WHEN p_bynumber THEN coalesce(t.Serial, '') ELSE '' END AS Number,
               row_number() OVER (PARTITION BY t.RCreditor, t.RDebtor,
                                  CASE WHEN p_bynumber THEN coalesce(t.Serial, '') ELSE '' END
                                  ORDER BY t.AutoNumber) AS k
          FROM Exr.Tbl_VarianceWorkItem t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.AdvertRow = 1 AND t.Relation = 0),
    pairs AS (
        SELECT bank.AutoNumber AS BankItem, book.AutoNumber AS BookItem,
               v_next + row_number() OVER (ORDER BY book.AutoNumber) AS Relation
          FROM book JOIN bank ON bank.Outs = book.Outs AND bank.Ins = book.Ins AND bank.Number = book.Number
                             AND bank.k = book.k),
    items AS (SELECT BankItem AS AutoNumber, Relation FROM pairs UNION ALL SELECT BookItem, Relation FROM pairs)
    UPDATE Exr.Tbl_VarianceWorkItem t SET Relation = items.Relation
      FROM items
     WHERE t.AutoNumber = items.AutoNumber AND t.Company = p_company AND t.UserID = v_user;
    GET DIAGNOSTICS v_pairs = ROW_COUNT;
    RETURN v_pairs / 2;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_BankVarianceAuto(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_BankVarianceAuto(integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_BankVarianceAuto IS
    'Pairs the user''s open reconciliation items by amount (and number). Called by TForm_Exr_BankVariance.';
