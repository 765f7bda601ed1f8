-- The engine's generator settings (this runs in their folder). The battle's
-- classes derive from VLObject in the package as they do in the engine, so
-- that they are pushed through the reference tables (one battle object is
-- one script value, however a script got it, and a script holding one that
-- is gone, the script interface of an ended battle too, meets a null self)
-- and register the instance check that the checked cast asks.
dofile('hooks.lua')
