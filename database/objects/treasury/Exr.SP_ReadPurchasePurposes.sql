-- Makes the user's picked purposes of the lines of request p_request again the stored ones, with their
-- documents' numbers, dates, suppliers and names as they stand; a stored purpose whose line the user may
-- no longer see keeps its stored amounts.
CREATE OR REPLACE FUNCTION Exr.SP_ReadPurchasePurposes(p_request integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUserID(Main.Fun_SessionCompany());
BEGIN
    DELETE FROM Tbl_Exr_TempSelectForPayment t
     WHERE t.Company = v_company AND t.UserID = v_user
       AND t.RefRecNo IN (SELECT d.Id FROM Tbl_Exr_RequestFromExchequerDetails d
                           WHERE d.Company = v_company AND d.RefId = p_request);
    INSERT INTO Tbl_Exr_TempSelectForPayment (Company, UserID, RefRecNo, IndexDocument, KindOfService,
                                              AdvertRecNo, AdvertIndex, RNValuta, StateFormal, RefFormal,
                                              NameFormal, SumTot, SumTotValuta, DocumentNo, DocumentDate,
                                              ServiceName)
    SELECT v_company, v_user, x.RefRecNo, x.IndexDocument, x.KindOfService, x.AdvertRecNo, x.AdvertIndex,
           x.RNValuta, s.StateFormal, s.RefFormal, s.NameFormal, x.SumTot, x.SumTotValuta, s.DocumentNo,
           s.DocumentDate, s.ServiceName
      FROM Tbl_Exr_SelectForPayment x
      JOIN Tbl_Exr_RequestFromExchequerDetails d ON d.Company = x.Company AND d.Id = x.RefRecNo
      LEFT JOIN LATERAL (SELECT * FROM Exr.Fun_PurchasePurposeSources(x.RefRecNo) f
                          WHERE f.KindOfService = x.KindOfService AND f.DRecNo = x.AdvertRecNo) s ON true
     WHERE x.Company = v_company AND d.RefId = p_request
     ORDER BY x.Id
    ON CONFLICT DO NOTHING;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_ReadPurchasePurposes(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_ReadPurchasePurposes(integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_ReadPurchasePurposes IS
    'Refills the user''s picked purposes of a request''s lines from the stored ones. Called by TExrSelectForPayment::pRead.';
