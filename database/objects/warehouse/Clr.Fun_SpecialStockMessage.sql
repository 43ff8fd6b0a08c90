-- The refusal of an attribute's stock falling below zero, as the row checks word it.
CREATE OR REPLACE FUNCTION Clr.Fun_SpecialStockMessage(p_company integer, p_cellar integer, p_object integer,
                                                       p_attribute text, p_qty numeric)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'موجودی کالای"'
           || coalesce((SELECT o.NameObject FROM Tbl_Clr_DefineObject o WHERE o.Company = p_company AND o.RecNo = p_object), '')
           || '" در انبار "'
           || coalesce((SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c WHERE c.Company = p_company AND c.RecNo = p_cellar), '')
           || '"' || E'\n' || ' با ویژگی های "' || p_attribute || '" برابر منفی ' || trim_scale(-p_qty)::text
           || ' عدد می شود!'
$$;
REVOKE ALL ON FUNCTION Clr.Fun_SpecialStockMessage(integer, integer, integer, text, numeric) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_SpecialStockMessage IS
    'The message of an attribute stock below zero. Called by Clr.Trg_Clr_SpecialStock and Clr.SP_CheckSpecialStock.';
