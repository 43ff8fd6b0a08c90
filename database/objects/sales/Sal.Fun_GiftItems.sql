-- What a gift of a quantity factor may give, read as the user: the session company's active goods items
-- (p_kind 1) or active services (2); with a warehouse, only the goods kept in its physical places, and only
-- in a warehouse of the company the user may see (its warehouse right "view", active). The pickers of the
-- gift item (conditions window, quantity factors window) list these, and the factor evaluation refuses a
-- gift item chosen by hand that is not among them.
CREATE OR REPLACE FUNCTION Sal.Fun_GiftItems(p_kind integer, p_cellar integer DEFAULT NULL,
                                             p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code varchar, Name varchar, TechnicalSpecs varchar, RNScruple integer,
               RNSecScruple integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_user integer := Main.Fun_SessionUserID(v_company);
BEGIN
    IF p_kind = 2 THEN
        RETURN QUERY
        SELECT s.RecNo, s.ServiceCode::varchar, s.ServiceName::varchar, NULL::varchar, s.RNScruple, NULL::integer
          FROM Sal.Tbl_DefineService s
         WHERE s.Company = v_company AND s.Active = 1
         ORDER BY s.ServiceCode;
        RETURN;
    END IF;
    IF p_cellar IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                        WHERE c.Company = v_company AND c.RecNo = p_cellar AND c.Active = 1
                          AND (Main.Fun_IsInstallationRole()
                               OR EXISTS (SELECT 1 FROM Tbl_Clr_PermissionCellar p
                                           WHERE p.Company = c.Company AND p.RNCellar = c.RecNo AND p.UserID = v_user
                                             AND p.Active = 1 AND p.ViewDocument = 1))) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT o.RecNo, o.CodeObject::varchar, o.NameObject::varchar, o.TechnicalSpecs::varchar, o.RNScruple,
           o.RNSecScruple
      FROM Tbl_Clr_DefineObject o
     WHERE o.Company = v_company AND o.Active = 1
       AND (p_cellar IS NULL
            OR EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject po
                         JOIN Tbl_Clr_PhysicalPlace pp ON pp.Company = po.Company AND pp.RecNo = po.RNPhysical
                        WHERE po.Company = o.Company AND po.RNObject = o.RecNo AND pp.RNCellar = p_cellar))
     ORDER BY o.CodeObject;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_GiftItems(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_GiftItems(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_GiftItems IS
    'The goods or services a quantity factor''s gift may give (active, of the session''s company, in a warehouse the user may see), read as the user. Called by SaleFactorGifts::fGiftItems and Sal.SP_BelongTODetailDocument.';
