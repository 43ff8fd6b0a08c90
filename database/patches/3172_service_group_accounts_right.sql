-- The right to change or clear a service group's accounts (dbo.SP_Buy_SaveServiceKindMoein asks it of every
-- change): under the menu item of the accounts per service group, so that it can be given to users.
SELECT Main.SP_AddRights('[[2122, 2121, "ويرايش", 4]]');
